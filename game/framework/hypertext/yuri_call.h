#pragma once
// Yuri's recorded video call on the embassy office phone: dialled from the
// keypad once his number is known, played at the movie's own size with a
// screen of one choice between its segments.
struct ConversationTable;
class Script;

// The call's conversation: five Dialogs on "35105.avi", lines 0-3 of group
// 35005; its objects exist while flag 350 is set.
extern const ConversationTable kYuriConversation;

// "EnterScriptYuriVO35000": the keypad attaches it to its own room.
Script* makeEnterScriptYuriVO35000();
