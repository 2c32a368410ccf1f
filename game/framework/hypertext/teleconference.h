#pragma once
// The two live calls that arrive as video mails: "100.avi" with Reze and
// "101.avi" with Max. Each plays its movie segment by segment in the mail
// page's small movie window with choices between the segments, then cues
// its client (the mail page's video reading script).
//
// Each choice is one object shared by every screen that offers it, so a
// choice taken once is gone for the rest of the call.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/framework/conversations/dialog.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/story/story_flags.h"

class Conversation;

// A choice whose segments play in the small window.
class CallItem : public DItem {
public:
    void cue() override { cueInWindow(); }
    void select() override { selectInWindow(); }
};

class CallScript;

// A choice of the Max call: once it has played on, the flags follow the
// choices taken so far.
class MaxCallItem : public CallItem {
public:
    explicit MaxCallItem(CallScript* call) : call_(call) {}
    void select() override;

private:
    ObjectRef<CallScript> call_;
};

// A call's rows: the Dialogs with the segment that leads to each, and the
// choices with the Dialogs that offer them and the Dialog they lead to.
struct CallDialogRow {
    int first = 0, last = 0;
};
struct CallChoiceRow {
    int line = 0;                                 // the text of the message group, also the choice's index
    std::array<int8_t, 4> on = {-1, -1, -1, -1};  // the Dialogs that offer it, ended by -1
    int next = 0;                                 // the Dialog it leads to
    int onlyWithFlag = -1;                        // offered only while this flag is set when the call is built
};
struct CallTable {
    const char* objectName;
    const char* movie;
    int openingFirst, openingLast;   // the segment before the first screen
    int messages;
    std::span<const CallDialogRow> dialogs;
    std::span<const CallChoiceRow> choices;
    bool maxItems;                   // choices are MaxCallItems
    void (*ended)();                 // story flags at the end of the call
    bool keepsAlert;                 // the bar's alert stays off during the call
};

class CallScript : public StepScript {
public:
    explicit CallScript(const CallTable& table);
    ~CallScript() override;   // a call cut short takes its conversation and movie down

    // The choice of that index, or null (not offered, or gone).
    DItem* choice(int line) const;
    void endCall();   // the last step

    const CallTable& table;
    ObjectRef<Conversation> conversation;
    std::vector<ObjectRef<DItem>> choices;   // by text index
    int savedAlertAllowed = 1;
    bool alertKept = false;

    void build();   // the Dialogs and choices, then the conversation starts

private:
    void giveBack();
};

// The call a video mail's movie starts, or null for a plain movie.
Script* makeCallScript(const std::string& movie);

extern const CallTable kRezeCall;   // "100.avi"
extern const CallTable kMaxCall;     // "101.avi"
