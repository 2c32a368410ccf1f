#pragma once
// The sprite cursor. Inside the play area the pointer is a sprite showing a
// frame of a view; outside it, and while dialogs, movies or waits need it,
// the system cursor is shown instead.
#include <cstdint>

struct Sprite;

// The cursor's engine globals; the window procedure's pointer-visibility rule
// reads and sets them.
struct CursorState {
    Sprite* sprite = nullptr;     // null until the first curSetImage
    int32_t view = 0;             // view resource shown (locked while shown)
    int32_t x = 0, y = 0;         // last play-area position
    int16_t spriteMode = 0;       // the game wants the sprite cursor
    int16_t shown = 0;            // sprite visible, system cursor hidden
    int32_t systemForced = 0;     // system cursor forced; moves do not move the sprite
};
extern CursorState curState;

constexpr int CUR_WAIT = 12;                  // curUseSystemCursor kind of the wait cursor
constexpr int CUR_ARROW = 10;                 // and of the arrow (any kind but CUR_WAIT)
constexpr int CUR_ERR_NO_PLANE = -10004;      // no plane current, or no sprite could be made
constexpr int CUR_ERR_NO_VIEW = -10003;       // view 0 or a view that cannot be had

// Makes a frame of a view the cursor (animation and frame clamped); 0 or one
// of the CUR_ERR_ codes.
int curSetImage(int view, int animation, int frame);
void curSetPriority(int priority);
// Show or hide the cursor sprite; only while the sprite cursor is shown.
void curShow();
void curHide();
void curMoveTo(int x, int y);
// curMoveTo with the pointer's current position relative to the play area.
void curFollowMouse();
// Moves the pointer to a play-area point and the cursor sprite with it; 1.
int curSetPosition(int x, int y);
// Kind CUR_WAIT the wait cursor, any other the arrow.
void curUseSystemCursor(int kind);
// 0 when there is no cursor sprite or it is already shown, else 1.
int curUseSpriteCursor();
// Forgets the cursor (engine start and shutdown; the sprite goes with its plane).
void curReset();

// While a movie is open the cursor leaves the screen alone: the movie draws
// straight onto it. The movie layer sits above this module, so the shell
// hands the query over at start-up; without one no movie is ever open.
void curSetMovieQuery(int (*isMovieOpen)());
