#pragma once
// Conversations as rows: the Dialogs of one movie with the segment that leads
// to each, and the choices with their text line or picture, the Dialog each
// leads to and what choosing it does.
//
//   constexpr DialogRow kDialogs[] = {{}, {.first = 10, .last = 19}};
//   constexpr ChoiceRow kChoices[] = {
//       {.line = 0, .next = 1},                          // on Dialog 0, leads to 1
//       {.line = 1, .setFlag = 481},                     // ends the conversation
//       {.on = {1}, .line = 2, .next = 0, .select = giveTheDisk},
//   };
//   constexpr ConversationTable kTalk{.movie = "36001.avi", .messages = 36700,
//                                     .dialogs = kDialogs, .choices = kChoices, .liveFlag = 357};
//   kitStartConversation(kTalk, this);   // the script is cued at the end
//
// A room that names the table in its RoomTable disposes what is left of the
// conversation when it is left, while the live flag is set.
//
// Graphs whose choices move between Dialogs list each Dialog's first choices
// in order (`DialogRow::choices`); the choices' `on` is then not read. A
// choice may exist only while a flag is clear, or only once a rule creates
// it; rules (`ChoiceRow::rule`) run when their choice is taken, before it is
// marked used, and act on the conversation through KitTalk.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/framework/conversations/dialog.h"
#include "game/framework/rooms/step_script.h"

class Object;
class KitTalk;

using ChoiceAction = void (*)(DItem& choice);
using ChoiceRule = void (*)(KitTalk& talk);
using DialogAction = void (*)(Dialog& dialog);

inline constexpr int NO_DIALOG = -1;

inline constexpr int8_t NO_CHOICE = -1;

struct DialogRow {
    int first = 0, last = 0;   // the segment of the movie that leads to this Dialog
    int altFirst = 0, altLast = 0;   // the Dialog's alternate segment (0, 0: none)
    int x = -1, y = -1;        // where its choices start; -1: the standard place
    // Its first choices, in order, ended by NO_CHOICE (graphs that list them).
    std::array<int8_t, 4> choices = {NO_CHOICE, NO_CHOICE, NO_CHOICE, NO_CHOICE};
    // A Dialog the talk only passes through: when its segment has ended it
    // is not shown; this choice (hidden, on no Dialog) plays on to its own
    // next Dialog instead.
    int8_t passOn = NO_CHOICE;
    const char* name = nullptr;   // its object name, when the room names this one ("RelayDialog48000")
};

// When a choice exists: from the start, from the start while `madeFlag` is
// clear (or set), or once a rule creates it.
enum class ChoiceMade : uint8_t { Always, WhileFlagClear, ByRule, WhileFlagSet };

struct ChoiceRow {
    std::array<int8_t, 4> on = {0, -1, -1, -1};   // the Dialogs it shows on, ended by -1
    int line = -1;                                // a text choice: the message group's line
    int view = 0, loop = 0, cel = 0, x = 0, y = 0;   // else a picture choice
    int next = NO_DIALOG;                         // the Dialog it leads to; none ends the talk
    int setFlag = NO_FLAG, clearFlag = NO_FLAG;
    // Taking it commits the game to an ending (a death after the segment it
    // plays): the ending begins at the click, with the talk's caller its
    // runner, so nothing between the click and the game over can act.
    bool ending = false;
    ChoiceAction select = nullptr;                // anything more, before the choice goes on
    ChoiceMade made = ChoiceMade::Always;
    int madeFlag = NO_FLAG;
    ChoiceRule rule = nullptr;                    // its work on the conversation
    // Choices (row indexes, ended by NO_CHOICE) that taking this one uses up
    // as well: no Dialog offers them any more.
    std::array<int8_t, 4> alsoUses = {NO_CHOICE, NO_CHOICE, NO_CHOICE, NO_CHOICE};
    const char* name = nullptr;   // its object name, when the room names this one ("MafiaInfo")
};

struct ConversationTable {
    const char* movie;                  // "36001.avi"
    int messages = 0;                   // the message group of the text choices
    std::span<const DialogRow> dialogs;
    std::span<const ChoiceRow> choices;
    int liveFlag = NO_FLAG;             // set while the conversation's objects exist
    int firstDialog = 0;
    bool windowed = false;              // segments at the movie's own size, else doubled
    const char* dialogName = nullptr;   // the Dialogs' and choices' object names, when
    const char* choiceName = nullptr;   // the room file names its own classes
    // A Dialog's segment has ended and the Dialog is about to be shown.
    DialogAction segmentEnded = nullptr;
};

// A conversation built from its table, as the choices' rules see it: which
// choices exist, which are used, which Dialog lists which. Choices and
// Dialogs are named by their row index.
class KitTalk : public Conversation {
public:
    explicit KitTalk(const ConversationTable& table);
    // The choices no Dialog holds go with it (the Dialogs take theirs).
    ~KitTalk() override;

    bool exists(int choice) const;
    // Taken; a choice never created counts as unused.
    bool used(int choice) const;
    void markUsed(int choice);   // nothing when it was never created
    // Builds the choice once (its line or picture, the Dialog it leads to).
    DItem* create(int choice);
    // Puts an existing choice on a Dialog, once; nothing for one not created.
    void add(int choice, int dialog);
    // The choices a Dialog lists, in order (used ones included).
    std::vector<int> listed(int dialog) const;
    // The choice's flags, its rule and its action: what choosing it does
    // before it is marked used and its segment plays.
    void work(int choice);

    Dialog* dialog(int index) const;
    DItem* choice(int index) const;
    int indexOf(const DItem* item) const;   // -1 when not one of its choices
    const ConversationTable& table() const { return table_; }

    // Its Dialogs, the choices that exist from the start, each Dialog's
    // first choices; the live flag set. kitBuildConversation calls it.
    void build();

private:
    const ConversationTable& table_;
    std::vector<ObjectRef<Dialog>> dialogRefs_;
    std::vector<ObjectRef<DItem>> choiceRefs_;
};

// Builds the conversation without starting it: its Dialogs, the choices
// that exist from the start, each Dialog's first choices; sets the live flag.
KitTalk* kitBuildConversation(const ConversationTable& table);
// Builds it and starts it; the caller is cued when it is over.
Conversation* kitStartConversation(const ConversationTable& table, Object* caller);
// While the live flag is set: the current conversation, when it is the one
// built from this table, is disposed (its Dialogs and choices with it), and
// the flag is cleared. A table without a live flag: the conversation last
// started from it is disposed while it exists.
void kitEndConversation(const ConversationTable& table);
// The conversation built from this table goes whenever it still exists,
// whatever the live flag says (a restore may have cleared the flag under a
// live one); the flag is cleared. Nothing is freed that does not exist, so a
// flag restored from a saved game costs nothing.
void kitDisposeConversation(const ConversationTable& table);

// The row index of a Dialog of a kit conversation; -1 for any other.
int kitDialogIndex(const Dialog& dialog);
// The choices used so far in the conversation last started from `table`, one
// bit per row (bit n: row n); 0 when it is gone.
uint32_t kitUsedChoices(const ConversationTable& table);

// The end of a conversation room: the bar back, and the movie the
// conversation kept open stopped without cueing anybody.
void kitStopConversationMovie();
