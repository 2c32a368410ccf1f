#pragma once
// The sprite cursor: what the application shell calls and reads.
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

void curMoveTo(int x, int y);
// curMoveTo with the pointer's current position relative to the play area.
void curFollowMouse();
// Kind 12 the wait cursor, any other the arrow.
void curUseSystemCursor(int kind);
// 0 when there is no cursor sprite or it is already shown.
int curUseSpriteCursor();
