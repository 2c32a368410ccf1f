#pragma once
// Razer's place: what its rooms decide, as plain functions over its words.

#include <span>

class Room;
struct CloseUpTable;

// The place's words; they last the program and are reset at boot.
struct RazerPlace {
    int frankSadMode = 0;      // entered after the Zone with the mail still to send
    int frankComing = 0;       // Razer's arrival is under way
    int adamsPressCount = 0;   // presses of the second button that found the messages heard
    int phoneInsetUp = 0;      // the answering machine is open
    int phoneLineBusy = 0;     // a recording plays
    int womanCallHeard = 0;    // the waiting call was played during this visit
    int ledBlinking = 0;       // the message light keeps blinking
};
extern RazerPlace razerPlace;
void razerPlaceReset();

// What entering Rm2000 does, by flags 252 (the Zone won), 242 (its mail
// sent), 239 (visited) and 241 (Razer has come).
enum class RazerEntry { Sad, Revisit, RevisitWaiting, FirstVisit };
RazerEntry razerEntry(bool zoneWon, bool mailSent, bool visited, bool frankCame);

// What the arrival timer does when its wait is over.
enum class TimerStep { End, Retry, Arrive };
TimerStep frankTimerStep(bool frankCame, int frankComing, int inputMode);

// The answering machine's buttons once their press is over.
bool bigButtonPlays(const RazerPlace& place, bool messagesHeard);
enum class SecondButton { Nothing, Messages, OneMore };
SecondButton secondButtonPress(RazerPlace& place, bool messagesHeard);   // counts the presses

// Every close-up the place opens, those its code opens too.
std::span<const CloseUpTable* const> razerCloseUps();

extern const struct RoomTable kRm2001Table;
extern const struct RoomTable kRm2000Table;
Room* makeRm2001();
Room* makeRm2000();
