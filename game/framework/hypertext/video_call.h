#pragma once
// The video call with Blake: a windowed conversation over "35010.avi" with
// choices between its segments. A player who lets a choice wait is first
// urged and then hung up on; a call played to its end sets a story flag and
// sends a video mail.
//
// The hang-up object outlives room changes (it is a permanent object) and
// carries the hang-up timer. It reaches the call's Dialogs and conversation
// by weak reference, and it ends with the call: at either end of the call
// or when the call script goes before its end (the room left, a restore).
#include <vector>

#include "game/framework/conversations/dialog.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"

class BlakeHangUpObject : public PermListObject {
public:
    BlakeHangUpObject();
    ~BlakeHangUpObject() override;

    // The Dialogs and conversation go; the object, disarmed, with its timer.
    void endCall();

    int32_t armed = 0;   // 1 while Blake's urging segment plays
    ObjectRef<Conversation> conversation;
    std::vector<ObjectRef<Dialog>> dialogs;
};

// The hang-up object of the call in progress; null when none.
extern ObjectRef<BlakeHangUpObject> blakeHangUp;

class BlakeTeletalkScript : public Script {
public:
    BlakeTeletalkScript();
    ~BlakeTeletalkScript() override;   // a call cut short takes its hang-up object along
    void enterState(int previous) override;
};

// Starts the hang-up timer on the way to its choices.
class TeletalkDialog : public Dialog {
public:
    void cue() override;
};

// A choice of the call: it cuts Blake's urging short and stops the timer.
class TeletalkItem : public DItem {
public:
    explicit TeletalkItem(int textLine) : line(textLine) {}
    void select() override;
    int line;   // the choice's line in the message group

protected:
    // The choices of the call whose line is a or b become used.
    void markUsed(int a, int b);
};

// Out of B2 the two branches never offer each other's follow-up.
class TeletalkItemA : public TeletalkItem {
public:
    using TeletalkItem::TeletalkItem;
    void select() override;
};
class TeletalkItemB : public TeletalkItem {
public:
    using TeletalkItem::TeletalkItem;
    void select() override;
};

class BlakeTeletalkHangUpScript : public Script {
public:
    BlakeTeletalkHangUpScript();
    void enterState(int previous) override;
};

Script* makeBlakeTeletalkScript();

// The call's movie, message group and what a finished call leaves.
constexpr const char* BLAKE_CALL_MOVIE = "35010.avi";
constexpr int BLAKE_CALL_MESSAGES = 35010;
constexpr int BLAKE_CALL_FRAMES = 847;
constexpr const char* BLAKE_CALL_MAIL = "Blake's our man: Vavurode, Dodazi J.";
constexpr const char* BLAKE_CALL_MAIL_MOVIE = "720.avi";
constexpr int BLAKE_URGE_FIRST = 105, BLAKE_URGE_LAST = 132;
constexpr int BLAKE_HUNG_UP_FRAME = 390;
constexpr int BLAKE_URGE_SECONDS = 7, BLAKE_HANG_UP_SECONDS = 5;
