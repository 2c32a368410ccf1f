#pragma once
// Video conversations: one movie played in frame ranges, with screens of
// choices between the ranges. The Conversation holds the movie's file name
// and routes input to the screen on show; each screen is a Dialog, a list of
// DItems; a DItem is one choice (a line of a message text, or a picture)
// and names the Dialog that follows it. Choosing plays the segment that
// leads to the next Dialog; when it ends, that Dialog is shown. The game is
// in input mode 1 while a conversation runs.
//
// Rooms build the whole tree before they start it, with currentConversation
// set: every Dialog built or linked while it is set belongs to that
// conversation, which disposes what is left of them when it goes.
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/objects/list.h"

class Dialog;
class DItem;
class Print;
class View;

class Conversation : public Object {
public:
    Conversation();   // no name of its own: "O"
    ~Conversation() override;   // its Dialogs go with it; the message group is given back

    int onEvent(EventRecord* event) override;   // the current Dialog's choices; always 1
    void dispose() override;                    // deathList; currentConversation = none
    virtual void enterState(int state) { (void)state; }

    // current = first; mode 1; the first Dialog shown. The caller is cued
    // when the conversation is over.
    void start(Object* newCaller);

    // Makes a Dialog one of this conversation's (the rooms' builds do it
    // through Dialog::addItem and the links).
    void adopt(Dialog* dialog);

    int32_t windowed = 0;         // segments at the movie's own size (play mode -1), else doubled
    std::string movie;            // the movie's file name ("36001.avi")
    ObjectRef<Dialog> first;
    ObjectRef<Dialog> current;
    ObjectRef<Object> caller;

private:
    std::vector<ObjectRef<Dialog>> dialogs_;
};

extern Conversation* currentConversation;
// The message resource the text choices come from, locked while held; 0 none.
extern int32_t dialogMessageGroup;

class Dialog : public List {
public:
    Dialog();    // name "Dialog"; joins currentConversation when one is being built
    ~Dialog() override;

    void cue() override;       // the segment leading here has ended: shown, unless already current
    void doit() override {}
    void dispose() override;   // items disposed, mode 0, deleted at once

    virtual void show();
    virtual void hide();

    void reset(int newX, int newY);
    void setFrames(int newFirst, int newLast, int alternateFirst, int alternateLast);
    void addItem(DItem* item);
    void addLinkedItem(DItem* item, Dialog* next);

    // The choices on show, in list order (not used, laid out by show).
    std::vector<DItem*> shownItems();

    int32_t currentY = 420, startY = 420, x = 240;
    int32_t firstFrame = 0, lastFrame = 0;
    int32_t altFirstFrame = 0, altLastFrame = 0;
    ObjectRef<Conversation> conversation;

private:
    // Lays out and draws one choice at current y; false when it has nothing to show.
    bool layOut(DItem* item);
};

class DItem : public Object {
public:
    DItem();    // name "DItem"
    ~DItem() override;

    void cue() override;                        // plays the segment to next (mode 0) without a choice
    void doit() override { select(); }          // the select slot
    int onEvent(EventRecord* event) override;   // highlight, and a left click selects
    void dispose() override;                    // print and view go at once; deathList

    virtual void select();
    // As cue and select, in the small window at its own size.
    virtual void cueInWindow();
    virtual void selectInWindow();

    // A text choice: line `line` of message group `group`. Refused with a box
    // when a picture is attached.
    void attachText(int group, int line, Dialog* nextDialog);
    // A picture choice: a View of view, loop, cel at (atX, atY), drawn when
    // the Dialog is shown. Refused with a box when a text is attached.
    void attachView(int viewNumber, int loop, int cel, int atX, int atY, Dialog* nextDialog);
    void setRect(int newTop, int newLeft, int newBottom, int newRight);

    bool isPicture() const { return hasPicture_; }

    int32_t highlighted = 0;
    Print* print = nullptr;       // owned
    int32_t textWidth = 0;
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    int32_t used = 0;
    ObjectRef<Dialog> parent;
    ObjectRef<Dialog> next;
    ObjectRef<View> view;         // the picture's View, owned until hidden or disposed

private:
    friend class Dialog;
    // Builds the picture's View again (hiding a Dialog disposes it).
    View* makeView();
    void playSegment(bool inWindow, int playMode);
    void selectWith(bool inWindow);

    bool hasPicture_ = false;
    int32_t pictureView_ = 0, pictureLoop_ = 0, pictureCel_ = 0, pictureX_ = 0, pictureY_ = 0;
};

// The nth choice on show (from 1) of the current conversation's Dialog, or
// null. The scenario runner's "choose" clicks it.
DItem* conversationChoice(int n);

// No conversation owns input mode 1 and no message group is held.
void conversationReset();
