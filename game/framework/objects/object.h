#pragma once
// The root of every game class, the weak links that let an object's death
// clear every pointer others keep to it, and the rule that no object is
// destroyed while one of its own operations is running.
//
// Lifetime in short:
//   - obj->dispose()      hands the object to deathList (deleted at the end of the tick);
//   - objDestroy(obj)     deletes it now, or, when one of its operations is on the
//                         stack (ObjectRun), unhooks it now (lists and queued cues
//                         drop it) and deletes it once the tick (or input entry)
//                         is over;
//   - ObjectRef<T>        a pointer that becomes null when its object dies;
//   - ObjectRun run(obj)  marks obj as running for the scope (every framework call
//                         site that runs an object's operation holds one).
#include <cstdint>
#include <string>

#include "dvelt/shell/gameentry.h"

class Object;
class Script;

// A pointer to an object that is cleared when the object is destroyed.
// Subclasses hear about it; list nodes already let go when it is doomed.
class ObjectLink {
public:
    ObjectLink() = default;
    virtual ~ObjectLink() { reset(); }
    ObjectLink(const ObjectLink&) = delete;
    ObjectLink& operator=(const ObjectLink&) = delete;

    void set(Object* target);
    void reset() { set(nullptr); }
    Object* get() const { return target_; }

protected:
    // Called after the target has gone and the link has been cleared.
    virtual void targetGone() {}
    // True for links that let go as soon as the target is doomed (list
    // nodes, queued cues); weak pointers hold on until it is really deleted.
    virtual bool dropsWhenDoomed() const { return false; }

private:
    friend class Object;
    Object* target_ = nullptr;
    ObjectLink* prev_ = nullptr;
    ObjectLink* next_ = nullptr;
};

// A typed weak pointer: a script's caller, a timer's client, a sound's client.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* p) { link_.set(p); }  // NOLINT: converting on purpose, like a raw pointer
    ObjectRef(const ObjectRef& other) { link_.set(other.link_.get()); }
    ObjectRef& operator=(const ObjectRef& other) { link_.set(other.link_.get()); return *this; }
    ObjectRef& operator=(T* p) { link_.set(p); return *this; }

    T* get() const { return static_cast<T*>(link_.get()); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }  // NOLINT

private:
    ObjectLink link_;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The eight operations every class keeps, in this order.
    virtual void cue();
    virtual void doit();                       // runs the attached script
    virtual int onEvent(EventRecord* event);   // 0: not taken
    // Each form deletes the attached script (deferred while it runs), keeps the
    // new one and starts it (Script::attach). Null only detaches.
    virtual void attachScript(Script* newScript, Object* caller, void* data);
    virtual void attachScript(Script* newScript, Object* caller);
    virtual void attachScript(Script* newScript);
    // Hands the object to deathList: it is deleted at the end of the tick.
    // Disposing twice (or while already doomed) does nothing more.
    virtual void dispose();

    std::string name = "O";        // class or object name ("View", "Rm36600"); owned
    Script* script = nullptr;      // the attached script, owned
    uint32_t flags = 2;            // bit 0 hidden, bit 1 moves with room scrolling

    bool isRunning() const { return runDepth_ > 0; }
    bool isDoomed() const { return doomed_; }
    bool inDeathList() const { return inDeathList_; }

private:
    friend class ObjectLink;
    friend class ObjectRun;
    friend class List;
    friend void objDestroy(Object* object);
    friend void objFlushDeferred();

    // Every link to this object (only those that drop when doomed, if
    // doomedOnly) is cleared and told.
    void clearLinks(bool doomedOnly);

    ObjectLink* links_ = nullptr;
    uint16_t runDepth_ = 0;
    bool doomed_ = false;        // unhooked, waiting for its operations to return
    bool inDeathList_ = false;   // the deathList mark: linked there once at most
};

// Marks an object as running one of its operations for the scope, so that it
// is not deleted under its own feet. A null object is allowed.
class ObjectRun {
public:
    explicit ObjectRun(Object* object) : object_(object) {
        if (object_) ++object_->runDepth_;
    }
    ~ObjectRun() {
        if (object_) --object_->runDepth_;
    }
    ObjectRun(const ObjectRun&) = delete;
    ObjectRun& operator=(const ObjectRun&) = delete;

private:
    Object* object_;
};

// The one way to delete a game object. Null and doomed objects are ignored,
// so an object is never deleted twice.
void objDestroy(Object* object);
// Points `slot` at `with` first and then deletes what it pointed at, so
// nothing reaches the object through the slot while it is being deleted.
template <class T>
void objReplace(T*& slot, T* with) {
    T* old = slot;
    slot = with;
    objDestroy(old);
}
// Empties `slot`, then deletes what it pointed at.
template <class T>
void objClear(T*& slot) {
    objReplace(slot, static_cast<T*>(nullptr));
}
// Deletes the doomed objects whose operations have all returned. The game
// calls it at the end of every tick and input entry.
void objFlushDeferred();
int objDeferredCount();
