#pragma once
// Ending the game is one step, whoever ends it (a room, a script, a tool's
// judgement, an action sequence): what holds the input mode is closed first
// (the tool host, a close-up, the inventory close-up, a conversation and its
// movie), then the game-over room is entered with the reason. A sender that
// left input mode 4 or 10 behind would otherwise reach a game-over room
// whose script never runs.
//
// Reasons: 0 restore or quit, 1 jail, 2 death, 3 death in a shooting
// sequence, 4 fired, 5 the end of the story.
enum GameOverReason : int {
    GAME_OVER_MENU = 0,
    GAME_OVER_JAIL = 1,
    GAME_OVER_DEAD = 2,
    GAME_OVER_SHOT = 3,
    GAME_OVER_FIRED = 4,
    GAME_OVER_END = 5,
};

void gameOver(int reason);

// An ending under way. A timer that ends in a capture, a death or a game
// over begins its ending when it runs out; from then until the ending makes
// its own room change (gameOver, or endingSwitchRoom), no other room change
// goes through and nobody hands the controls back: a room script still
// waiting on a sound or a movie, or a click taken in the ticks before the
// ending's movie starts, would otherwise take the player out from under
// the capture. The controls go off at once. A restore or a quit ends it.
void beginEnding();
// The ending's own room change when it leads somewhere else than the
// game-over room (the start menu, the ground outside a lost run). Also
// right where no ending is under way.
void endingSwitchRoom(const char* roomName);

// Closes what a room leaves up over it: the tool host, the close-up under it
// and the inventory's close-up. A game over does it first; so does anything
// else that takes the player out of a room by force.
void closeRoomScreens();
