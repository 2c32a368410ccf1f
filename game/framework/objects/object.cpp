#include "game/framework/objects/object.h"

#include <algorithm>
#include <vector>

#include "dvelt/shell/apperror.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"

namespace {

// Objects unhooked while one of their operations was running, waiting for
// the operations to return. Plain pointers: the vector builds no game object.
std::vector<Object*>& graveyard() {
    static std::vector<Object*> objects;
    return objects;
}

} // namespace

// ---------------------------------------------------------------- ObjectLink

void ObjectLink::set(Object* target) {
    if (target == target_) return;
    if (target_) {
        if (prev_) prev_->next_ = next_;
        else target_->links_ = next_;
        if (next_) next_->prev_ = prev_;
        prev_ = next_ = nullptr;
    }
    target_ = target;
    if (target_) {
        next_ = target_->links_;
        if (next_) next_->prev_ = this;
        target_->links_ = this;
    }
}

// ---------------------------------------------------------------- Object

Object::Object() = default;

Object::~Object() {
    // Deleting an object whose operation is still on the stack would pull the
    // ground from under it; objDestroy defers those, so this is a logic fault.
    if (runDepth_ != 0) ERR_FATAL(ERR_LOGIC);
    if (script) Object::attachScript(nullptr);
    clearLinks(false);
    if (doomed_) {
        auto& g = graveyard();
        g.erase(std::remove(g.begin(), g.end(), this), g.end());
    }
}

void Object::clearLinks(bool doomedOnly) {
    inDeathList_ = false;
    ObjectLink* link = links_;
    while (link) {
        ObjectLink* next = link->next_;
        if (!doomedOnly || link->dropsWhenDoomed()) {
            if (link->prev_) link->prev_->next_ = next;
            else links_ = next;
            if (next) next->prev_ = link->prev_;
            link->target_ = nullptr;
            link->prev_ = link->next_ = nullptr;
            link->targetGone();   // may free the link itself; next is already taken
        }
        link = next;
    }
}

void Object::cue() {}

void Object::doit() {
    if (script) {
        ObjectRun run(script);
        script->doit();
    }
}

int Object::onEvent(EventRecord*) { return 0; }

void Object::attachScript(Script* newScript, Object* caller, void* data) {
    Script* old = script;
    script = nullptr;
    // Attaching the script that is already attached keeps it.
    if (old != newScript) objDestroy(old);
    script = newScript;
    if (newScript) newScript->attach(this, caller, data);
}

void Object::attachScript(Script* newScript, Object* caller) {
    attachScript(newScript, caller, nullptr);
}

void Object::attachScript(Script* newScript) { attachScript(newScript, nullptr, nullptr); }

void Object::dispose() {
    if (doomed_ || inDeathList_) return;
    if (!deathList) {
        // Before boot or after shutdown there is no end of tick to wait for.
        objDestroy(this);
        return;
    }
    inDeathList_ = true;
    deathList->append(this);
}

// ---------------------------------------------------------------- destruction

void objDestroy(Object* object) {
    if (!object || object->doomed_) return;
    if (object->runDepth_ > 0) {
        // Unhook it now (lists drop it, queued cues go, weak pointers clear),
        // delete it once its operations have returned.
        object->doomed_ = true;
        object->clearLinks(true);
        graveyard().push_back(object);
        return;
    }
    delete object;
}

void objFlushDeferred() {
    auto& g = graveyard();
    bool progress = true;
    while (progress) {
        progress = false;
        for (size_t i = 0; i < g.size(); ++i) {
            Object* object = g[i];
            if (object->runDepth_ != 0) continue;
            g.erase(g.begin() + static_cast<std::ptrdiff_t>(i));
            object->doomed_ = false;
            delete object;   // its destructor may doom or free others: rescan
            progress = true;
            break;
        }
    }
}

int objDeferredCount() { return static_cast<int>(graveyard().size()); }
