#pragma once
// Game cursors: the objects that choose the engine cursor's picture. A
// cursor is a View that is never drawn itself: its view, loop and cel name
// the picture, and its type word becomes the user's verb when the game makes
// it the game cursor (Game.setGameCursor).
//
//   Cursor       applies nothing (a plain place holder)
//   VeltCursor   apply shows its own picture; off hotspots the arrow
//   BlinkCursor  the arrow, the gun and the item cursor: the two image rules
//                of the normal cursor and an optional blink
//   AniCursor    the exit arrows that play a short run when an exit lights up
#include <cstdint>

#include "game/framework/views/view.h"

// The picture the game last handed to the engine cursor (view 0 before the
// first). Tests and the scenario runner read it.
struct CursorPicture {
    int32_t view = 0, loop = 0, cel = 0;
};
extern CursorPicture cursorPictureShown;
// Hands a picture to the engine cursor and remembers it.
void showCursorPicture(int view, int loop, int cel);

// Interface pictures the cursors use.
constexpr int VIEW_ARROW_CURSOR = 970;   // loop 0 the arrow (cel 1 lit), loops 1-4 exit arrows
constexpr int VIEW_DIAGONAL_CURSOR = 900;
constexpr int VIEW_GUN_CURSOR = 906;
constexpr int VIEW_LINK_CURSOR = 989;
constexpr int GUN_CURSOR_PRIORITY = 99;

class Cursor : public View {
public:
    Cursor();
    ~Cursor() override;

    void apply() override;   // nothing
    // The picture over a hotspot that responds (BlinkCursor); `blinks` is
    // what the highlight routines hand in and is not used.
    virtual void showHotspotImage(int blinks);
    // The picture off hotspots: the arrow (VeltCursor), the gun as it is
    // (BlinkCursor); a plain Cursor shows nothing.
    virtual void showNormalImage();
    virtual void setAnimating(int on);   // AniCursor
    void stopAnimating() { setAnimating(0); }
    // Moves the pointer and the cursor sprite to a play-area point.
    void setMousePosition(int newX, int newY);

    int32_t type = 1;   // the verb it gives: 1 normal and exits, 2 gun, 3 item
};

class VeltCursor : public Cursor {
public:
    VeltCursor();
    void apply() override;   // its (view, loop, cel) becomes the engine cursor
    // The arrow, lit while a tool screen is open.
    void showNormalImage() override;
};

class BlinkCursor : public VeltCursor {
public:
    BlinkCursor();
    void doit() override;   // toggles the engine cursor every blinkInterval ticks while blinking
    void show() override;
    void hide() override;
    void showHotspotImage(int blinks) override;
    void showNormalImage() override;

    uint32_t lastToggleTick = 0;
    int32_t phase = 0;
    int32_t blinking = 0;
    int16_t hidden = 0;
    uint32_t blinkInterval = 0;
};

class AniCursor : public VeltCursor {
public:
    AniCursor();   // rests on cel 9
    void doit() override;   // one step of the run every stepInterval ticks
    void setAnimating(int on) override;
    int nextStep();

    uint32_t lastStepTick = 0;
    uint32_t stepInterval = 0;
    int32_t animating = 0;
    int32_t step = 0;
    int32_t lastStep = 9;
};

// The game's cursor objects, built with the game object (null before).
extern AniCursor* northCursor;
extern VeltCursor* eastCursor;
extern AniCursor* westCursor;
extern AniCursor* northCursor2;
extern AniCursor* SouthCursor;
extern AniCursor* NortheastCursor;
extern VeltCursor* NorthwestCursor;
extern VeltCursor* SoutheastCursor;
extern VeltCursor* SouthwestCursor;
extern BlinkCursor* gunCursor;
extern BlinkCursor* invCursor;
extern BlinkCursor* arrowCursor;
extern VeltCursor* waitCursor;
// The link cursor of the hypertext pages (view 989); its renderer builds it.
extern VeltCursor* hyperCursor;

// Builds the thirteen cursors in the game's order; destroys them (and the
// link cursor) again.
void makeGameCursors();
void destroyGameCursors();
// A cursor of a room's own picture (loop 0, cel 0 of the view, the normal
// verb), kept by the room's code; dropRoomCursor destroys it, the game
// letting go of it first when it is the game cursor, and clears the pointer.
VeltCursor* makeRoomCursor(const char* objectName, int view);
void dropRoomCursor(VeltCursor*& cursor);
