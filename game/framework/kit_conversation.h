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
#include <array>
#include <cstdint>
#include <span>

#include "game/framework/step_script.h"

class Conversation;
class DItem;
class Object;

using ChoiceAction = void (*)(DItem& choice);

inline constexpr int NO_DIALOG = -1;

struct DialogRow {
    int first = 0, last = 0;   // the segment of the movie that leads to this Dialog
    int x = -1, y = -1;        // where its choices start; -1: the standard place
};

struct ChoiceRow {
    std::array<int8_t, 4> on = {0, -1, -1, -1};   // the Dialogs it shows on, ended by -1
    int line = -1;                                // a text choice: the message group's line
    int view = 0, loop = 0, cel = 0, x = 0, y = 0;   // else a picture choice
    int next = NO_DIALOG;                         // the Dialog it leads to; none ends the talk
    int setFlag = NO_FLAG, clearFlag = NO_FLAG;
    ChoiceAction select = nullptr;                // anything more, before the choice goes on
};

struct ConversationTable {
    const char* movie;                  // "36001.avi"
    int messages = 0;                   // the message group of the text choices
    std::span<const DialogRow> dialogs;
    std::span<const ChoiceRow> choices;
    int liveFlag = NO_FLAG;             // set while the conversation's objects exist
    int firstDialog = 0;
};

// Builds the conversation (its Dialogs, then its choices in row order), sets
// the live flag and starts it; the caller is cued when it is over.
Conversation* kitStartConversation(const ConversationTable& table, Object* caller);
// While the live flag is set: the current conversation is disposed (its
// Dialogs and choices with it) and the flag cleared.
void kitEndConversation(const ConversationTable& table);
