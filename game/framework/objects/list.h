#pragma once
// The framework's one container: a doubly linked list of objects that owns
// its elements, forwards doit, cue and onEvent to them and guards its walks
// with a busy code. Plus the global lists that defer deletion and cues to the
// end of the tick, and the permanent objects that outlive room changes.
//
// An element that dies while the list is walked leaves a hole (its node's
// element becomes null); walks skip holes and the list drops them when the
// walk is over. So a list never holds a pointer to a dead object.
#include <cstdint>

#include "game/framework/objects/object.h"

class List;

// Busy codes: the walk now running over a list.
enum ListBusy : uint8_t {
    LIST_IDLE = 0,
    LIST_DESTRUCT = 1,
    LIST_DOIT = 2,
    LIST_RELEASE = 3,
    LIST_CONTAINS = 4,
    LIST_DEL = 5,
    LIST_AT = 6,
    LIST_INDEXOF = 7,
    LIST_RELEASEALL = 8,
    LIST_DISPOSE = 9,
    LIST_CUE = 10,
};

class Node : public Object {
public:
    Node();
    Object* element() const { return link_.get(); }

    Node* prev = nullptr;
    Node* next = nullptr;

private:
    friend class List;
    // Tells the owning list when the element dies.
    class ElementLink : public ObjectLink {
    public:
        Node* node = nullptr;
    protected:
        void targetGone() override;
        bool dropsWhenDoomed() const override { return true; }
    };
    ElementLink link_;
    List* owner_ = nullptr;
};

class List : public Object {
public:
    List();
    ~List() override;

    void cue() override;                        // every element's cue, first to last
    void doit() override;                       // every element's doit, then the list's script
    int onEvent(EventRecord* event) override;   // 1 when an element took it
    void dispose() override;                    // deletes every element now; the list stays

    virtual void add(Object* object);          // at the end, unless already an element
    virtual void addToFront(Object* object);
    virtual int contains(Object* object);
    virtual int del(Object* object);           // unlinks and deletes the element
    virtual int release(Object* object);       // unlinks only
    virtual Object* at(int index);
    virtual int indexOf(Object* object);
    virtual void releaseAll();                 // drops every node, keeps the elements
    virtual int isEmpty();

    uint8_t busy() const { return busy_; }
    uint16_t count() const { return count_; }
    Node* firstNode() const { return first_; }
    Node* lastNode() const { return last_; }

    // Appends without the membership scan (deathList uses the object's mark).
    void append(Object* object);

protected:
    // Hands each element, first to last, to visit until it answers non-zero,
    // and returns that answer (0 when none did). Like onEvent it keeps no busy
    // code and is safe against elements dying on the way (subclasses filter
    // their walks with it: the features under the pointer, the hotspots).
    template <class Visit>
    int walkUntil(Visit visit) {
        ObjectRun runList(this);
        ++walkers_;
        int answer = 0;
        for (Node* n = first_; n && !answer;) {
            Node* next = n->next;
            if (Object* e = n->element()) {
                ObjectRun run(e);
                answer = visit(e);
            }
            n = next;
        }
        --walkers_;
        compact();
        return answer;
    }

private:
    friend class Node;
    void refused(const char* operation);       // busy: the box, unless quitting
    bool walking() const { return busy_ != LIST_IDLE || walkers_ != 0; }
    Node* findNode(Object* object) const;      // plain scan, no busy code
    Node* newNode(Object* object, int failLine);
    void linkBack(Node* node);
    void unlinkNode(Node* node);               // node leaves the chain; not deleted
    void dropNode(Node* node);                 // unlinks and deletes the node only
    void elementGone(Node* node);
    void compact();                            // drops the holes once no walk runs
    void destroyAll();

    uint8_t busy_ = LIST_IDLE;
    uint16_t count_ = 0;
    Node* first_ = nullptr;
    Node* last_ = nullptr;
    uint16_t walkers_ = 0;   // onEvent walks, which keep no busy code
    bool holes_ = false;
};

// The end-of-tick lists. They add nothing but their names.
class DeathList : public List {
public:
    DeathList();
    ~DeathList() override;
};

class CueList : public List {
public:
    CueList();
    ~CueList() override;

    // The end of the tick: cues everything queued, in order. What is queued
    // meanwhile (an object asking for another cue from inside its own
    // included) is cued in a further round of the same end of tick; an object
    // that queues itself without end goes on at the next tick.
    void deliver();
};

// Set while the game quits: lists stop reporting misuse and sounds stop
// without cueing anyone, since what they would tell is going away too.
extern int32_t quitting;

extern DeathList* deathList;
extern CueList* cueList;
// Objects that live across room changes; built by the game object.
extern List* permanentList;

// Joins permanentList when built and leaves it when destroyed; the game runs
// its doit every tick and offers it every event, whatever room is up.
class PermListObject : public Object {
public:
    PermListObject();
    ~PermListObject() override;
};
