#pragma once
// The conversation scenarios' rooms, the movie and frame expectations and
// "choose".
//
// "RmTestTalk" starts a conversation of three Dialogs over the demo movie
// 90950 (text and picture choices); "RmTestTalkPictures" one whose choices
// are all pictures. Choices and ends report through story flags 770-779.
constexpr int TEST_FLAG_ASKED_EMBASSY = 770;   // D0 "Ask about the embassy" -> D1
constexpr int TEST_FLAG_SHOWED_RED = 771;      // D0 red picture -> D2
constexpr int TEST_FLAG_SAID_GOODBYE = 772;    // D0 "Say goodbye": an end
constexpr int TEST_FLAG_ASKED_COURIER = 773;   // D1 "Ask about the courier" -> D0
constexpr int TEST_FLAG_OFFERED_MONEY = 774;   // D1 "Offer money": an end
constexpr int TEST_FLAG_SHOWED_GREEN = 775;    // D2 green picture -> D0
constexpr int TEST_FLAG_THREATENED = 776;      // D2 "Threaten him": an end
constexpr int TEST_FLAG_TALK_OVER = 777;       // the conversation cued the room
constexpr int TEST_FLAG_PICTURES_OVER = 778;   // the pictures-only conversation cued its room

void registerConversationTestRooms();
