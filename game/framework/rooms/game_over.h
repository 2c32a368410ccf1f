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
class Object;

enum GameOverReason : int {
    GAME_OVER_MENU = 0,
    GAME_OVER_JAIL = 1,
    GAME_OVER_DEAD = 2,
    GAME_OVER_SHOT = 3,
    GAME_OVER_FIRED = 4,
    GAME_OVER_END = 5,
};

void gameOver(int reason);

// An ending under way: a capture, a death or a game over has begun. The
// kit begins it where such an ending starts: a script row marked `ending`
// (step_script.h: the timer's capture or death step, the death film), and
// the few steps that decide a death outside a table; gameOver begins it
// where nothing did and is the ending's own switch. From then on:
//   - the current room's other scripts stop (the room's own, its views',
//     features' and close-up's), without cueing anybody: a script still
//     waiting on a sound or a movie would otherwise play its next step,
//     switch rooms or hand the controls back under the ending; the one
//     that runs the ending, and those it waits for or that wait for it,
//     run on. Under a tool screen the room stands still and is left as it
//     is (it may read the ending's outcome once the screen has closed);
//   - no room change goes through but the ending's own (game.h);
//   - the controls go off and nobody hands them back.
// `runner` is what runs the ending (the script whose step began it). A
// second beginning while one is under way changes nothing. A restore or a
// quit ends it, and so does the ending's own switch to the game-over room or
// to the room after it (gameOver, endingSwitchRoom).
void beginEnding(Object* runner);
// The ending's own room change when it leads somewhere else than the
// game-over room (the start menu, the ground outside a lost run). Also
// right where no ending is under way.
void endingSwitchRoom(const char* roomName);

// Closes what a room leaves up over it: the tool host, the close-up under it
// and the inventory's close-up. A game over does it first; so does anything
// else that takes the player out of a room by force.
void closeRoomScreens();
