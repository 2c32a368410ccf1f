#include "game/framework/objects/list.h"

#include <new>
#include <vector>

#include "dvelt/shell/apperror.h"

int32_t quitting = 0;
DeathList* deathList = nullptr;
CueList* cueList = nullptr;
List* permanentList = nullptr;

namespace {

// The fatal-error routine names the list unit and the place of the check.
constexpr const char* kListSource = "list";
constexpr int kLineDoitChanged = 92;
constexpr int kLineCueChanged = 121;
constexpr int kLineAddNoMemory = 157;
constexpr int kLineAddToFrontNoMemory = 178;

} // namespace

// ---------------------------------------------------------------- Node

Node::Node() {
    name = "Node";
    link_.node = this;
}

void Node::ElementLink::targetGone() {
    if (node->owner_) node->owner_->elementGone(node);
}

// ---------------------------------------------------------------- List

List::List() { name = "List"; }

List::~List() {
    if (busy_ != LIST_IDLE) {
        refused("destruct");
        // Nothing may keep pointing at this list: drop the nodes, keep the elements.
        while (first_) dropNode(first_);
        return;
    }
    busy_ = LIST_DESTRUCT;
    destroyAll();
    busy_ = LIST_IDLE;
}

void List::refused(const char* operation) {
    if (!quitting)
        errInfo(" Error list %s reserved: %d from %s", name.c_str(), static_cast<int>(busy_), operation);
}

Node* List::findNode(Object* object) const {
    if (!object) return nullptr;
    for (Node* n = first_; n; n = n->next)
        if (n->element() == object) return n;
    return nullptr;
}

Node* List::newNode(Object* object, int failLine) {
    Node* node = new (std::nothrow) Node;
    if (!node) errFatal(failLine, kListSource, ERR_LOGIC);
    node->owner_ = this;
    node->link_.set(object);
    return node;
}

void List::linkBack(Node* node) {
    node->prev = last_;
    node->next = nullptr;
    if (last_) last_->next = node;
    else first_ = node;
    last_ = node;
    ++count_;
}

void List::unlinkNode(Node* node) {
    if (node->prev) node->prev->next = node->next;
    else first_ = node->next;
    if (node->next) node->next->prev = node->prev;
    else last_ = node->prev;
    node->prev = node->next = nullptr;
    // A hole was already taken off the count when its element went.
    if (node->element()) --count_;
    if (this == deathList && node->element()) node->element()->inDeathList_ = false;
}

void List::dropNode(Node* node) {
    unlinkNode(node);
    node->owner_ = nullptr;
    node->link_.reset();
    delete node;
}

void List::elementGone(Node* node) {
    // The link is already cleared: node->element() is null now.
    --count_;
    if (walking()) {
        holes_ = true;   // a walk may stand on this node; drop it afterwards
        return;
    }
    node->owner_ = nullptr;
    unlinkNode(node);
    delete node;
}

void List::compact() {
    if (!holes_ || walking()) return;
    holes_ = false;
    for (Node* n = first_; n;) {
        Node* next = n->next;
        if (!n->element()) dropNode(n);
        n = next;
    }
}

void List::append(Object* object) {
    if (!object) return;
    linkBack(newNode(object, kLineAddNoMemory));
}

void List::add(Object* object) {
    // A plain scan even during a walk, so nothing is ever linked twice.
    if (!object || findNode(object)) return;
    linkBack(newNode(object, kLineAddNoMemory));
}

void List::addToFront(Object* object) {
    if (!object || findNode(object)) return;
    Node* node = newNode(object, kLineAddToFrontNoMemory);
    node->next = first_;
    if (first_) first_->prev = node;
    else last_ = node;
    first_ = node;
    ++count_;
}

int List::contains(Object* object) {
    if (busy_ != LIST_IDLE) {
        if (!quitting) errInfo("list %s reserved: %d from contains", name.c_str(), static_cast<int>(busy_));
        return 0;
    }
    return findNode(object) ? 1 : 0;
}

int List::del(Object* object) {
    if (busy_ != LIST_IDLE) {
        // A refused change is reported; asking to delete a non-element changes nothing.
        if (findNode(object)) refused("del");
        return 0;
    }
    Node* node = findNode(object);
    if (!node) return 0;
    if (walkers_) {
        node->link_.reset();   // an event walk stands on the chain: leave a hole
        --count_;
        holes_ = true;
    } else {
        dropNode(node);
    }
    objDestroy(object);
    return 1;
}

int List::release(Object* object) {
    if (busy_ != LIST_IDLE) {
        if (findNode(object)) refused("release");
        return 0;
    }
    Node* node = findNode(object);
    if (!node) return 0;
    if (this == deathList) object->inDeathList_ = false;
    if (walkers_) {
        node->link_.reset();
        --count_;
        holes_ = true;
    } else {
        dropNode(node);
    }
    return 1;
}

Object* List::at(int index) {
    if (busy_ != LIST_IDLE || index < 0) return nullptr;
    for (Node* n = first_; n; n = n->next) {
        if (!n->element()) continue;
        if (index-- == 0) return n->element();
    }
    return nullptr;
}

int List::indexOf(Object* object) {
    if (busy_ != LIST_IDLE) return -1;
    int index = 0;
    for (Node* n = first_; n; n = n->next) {
        if (!n->element()) continue;
        if (n->element() == object) return index;
        ++index;
    }
    return -1;
}

void List::releaseAll() {
    if (busy_ != LIST_IDLE) return;
    if (walkers_) {
        for (Node* n = first_; n; n = n->next) {
            if (!n->element()) continue;
            if (this == deathList) n->element()->inDeathList_ = false;
            n->link_.reset();
        }
        count_ = 0;
        holes_ = true;
        return;
    }
    while (first_) dropNode(first_);
    count_ = 0;
}

int List::isEmpty() { return count_ == 0 ? 1 : 0; }

void List::doit() {
    if (busy_ != LIST_IDLE) {
        refused("doit");
        return;
    }
    ObjectRun runList(this);
    busy_ = LIST_DOIT;
    for (Node* n = first_; n;) {
        Node* next = n->next;
        if (Object* e = n->element()) {
            ObjectRun run(e);
            e->doit();
        }
        if (n->next != next) {
            // Appending behind the last node is allowed (the newcomer runs in
            // this walk too); anything else means the chain was broken.
            if (next) errFatal(kLineDoitChanged, kListSource, ERR_LOGIC);
            next = n->next;
        }
        n = next;
    }
    busy_ = LIST_IDLE;
    compact();
    Object::doit();
}

void List::cue() {
    if (busy_ != LIST_IDLE) {
        refused("cue");
        return;
    }
    ObjectRun runList(this);
    busy_ = LIST_CUE;
    for (Node* n = first_; n;) {
        Node* next = n->next;
        if (Object* e = n->element()) {
            ObjectRun run(e);
            e->cue();
        }
        if (n->next != next) {
            if (next) errFatal(kLineCueChanged, kListSource, ERR_LOGIC);
            next = n->next;
        }
        n = next;
    }
    busy_ = LIST_IDLE;
    compact();
}

int List::onEvent(EventRecord* event) {
    ObjectRun runList(this);
    ++walkers_;
    int taken = 0;
    for (Node* n = first_; n && !taken;) {
        Node* next = n->next;
        if (Object* e = n->element()) {
            ObjectRun run(e);
            taken = e->onEvent(event) != 0;
        }
        n = next;
    }
    --walkers_;
    compact();
    return taken;
}

void List::dispose() {
    if (busy_ != LIST_IDLE) {
        refused("destruct");
        return;
    }
    ObjectRun runList(this);
    busy_ = LIST_DISPOSE;
    destroyAll();
    busy_ = LIST_IDLE;
    compact();
}

void List::destroyAll() {
    if (walkers_) {
        // An event walk stands on the chain: empty the nodes, drop them later.
        for (Node* n = first_; n; n = n->next) {
            Object* e = n->element();
            if (!e) continue;
            if (this == deathList) e->inDeathList_ = false;
            n->link_.reset();
            --count_;
            holes_ = true;
            objDestroy(e);
        }
        return;
    }
    // Each element is deleted before the next node is fetched, so an element
    // appended by a destructor (an object disposed while another dies) goes
    // in the same walk.
    while (Node* n = first_) {
        Object* e = n->element();
        if (e && this == deathList) e->inDeathList_ = false;
        dropNode(n);
        objDestroy(e);
    }
    holes_ = false;
}

// ---------------------------------------------------------------- globals

DeathList::DeathList() { name = "deathList"; }
DeathList::~DeathList() = default;

CueList::CueList() { name = "cueList"; }
CueList::~CueList() = default;

void CueList::deliver() {
    constexpr int kMaxRounds = 16;
    for (int round = 0; round < kMaxRounds && firstNode(); ++round) {
        // The round's objects leave the list first, so a cue they queue is
        // linked anew instead of found already there and then dropped.
        std::vector<ObjectRef<Object>> due;
        for (Node* n = firstNode(); n; n = n->next)
            if (Object* e = n->element()) due.emplace_back(e);
        releaseAll();
        for (auto& ref : due) {
            if (Object* e = ref.get()) {
                ObjectRun run(e);
                e->cue();
            }
        }
    }
}

PermListObject::PermListObject() {
    name = "PermListObject";
    if (permanentList) permanentList->add(this);
}

PermListObject::~PermListObject() {
    if (permanentList) permanentList->release(this);
}
