#pragma once
// The photo doctoring tool: objects taken from a palette of three tabs are
// dropped onto a photo, moved, resized by a corner handle, deleted or
// cleared, and printed. The layout lasts while the host is open through the
// record "photodocinfo"; printing makes the printed photo the game keeps.
//
// Every pointer the tool keeps to an object it made is a weak reference:
// the host deletes screen members at its own moments.
#include <array>
#include <cstdint>

#include "game/framework/input/cursor.h"
#include "game/framework/objects/list.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"

// ---------------------------------------------------------------- tables

struct PaletteSlotRow {
    int x, y, width, height;
    int view, loop, cel;
};

struct PaletteTabRow {
    int x, y, width, height;   // the tab's hotspot
    int stripLoop;             // view 700, at 9,349
    int paletteView;           // loop 0 at 8,90
    int slotCount;
    PaletteSlotRow slots[12];
};

constexpr int PALETTE_TABS = 3;
constexpr PaletteTabRow kPaletteTabs[PALETTE_TABS] = {
    {9, 353, 73, 24, 6, 701, 12,
     {{12, 119, 76, 29, 701, 1, 0}, {89, 110, 66, 41, 701, 1, 1}, {166, 100, 64, 50, 701, 1, 2},
      {11, 186, 89, 27, 701, 2, 0}, {99, 173, 79, 39, 701, 2, 1}, {173, 160, 77, 55, 701, 2, 2},
      {12, 249, 81, 26, 701, 3, 0}, {90, 235, 71, 40, 701, 3, 1}, {165, 224, 66, 52, 701, 3, 2},
      {13, 315, 87, 30, 701, 4, 0}, {103, 309, 69, 36, 701, 4, 1}, {173, 285, 71, 62, 701, 4, 2}}},
    {94, 353, 73, 24, 7, 702, 12,
     {{20, 116, 49, 30, 702, 1, 0}, {104, 112, 48, 37, 702, 1, 1}, {187, 109, 47, 43, 702, 1, 2},
      {21, 182, 48, 30, 702, 2, 0}, {103, 179, 47, 36, 702, 2, 1}, {184, 174, 48, 45, 702, 2, 2},
      {23, 250, 43, 28, 702, 3, 0}, {106, 248, 42, 32, 702, 3, 1}, {190, 244, 42, 41, 702, 3, 2},
      {23, 314, 43, 28, 702, 4, 0}, {107, 311, 42, 33, 702, 4, 1}, {191, 307, 41, 39, 702, 4, 2}}},
    {170, 353, 73, 24, 8, 703, 6,
     {{24, 126, 65, 86, 703, 1, 0}, {105, 125, 61, 92, 703, 1, 1}, {176, 125, 63, 91, 703, 1, 2},
      {27, 234, 65, 88, 703, 1, 3}, {104, 234, 61, 86, 703, 1, 4}, {175, 238, 64, 77, 703, 1, 5}}},
};

// ---------------------------------------------------------------- objects

class PhotoDoctoringTool;

// A placed object. Drawn in the host's plane but kept only in the tool's
// `targetList`, so it sees events only through the photo area.
class TargetObject : public ScreenView {
public:
    // Placing: natural size, drawn, unit scales from its size, at the front
    // of the open tool's targetList.
    TargetObject(int atX, int atY, int objectView, int objectLoop, int objectCel);
    void dispose() override;   // leaves targetList
    int onEvent(EventRecord* event) override;
    // The sprite drawn at scaleX, scaleY; the rectangle follows.
    void applyScale();

    int32_t dragging = 0;
    int32_t grabDX = 0, grabDY = 0;
    int32_t scaleX = 512, scaleY = 512;
    float unitScaleX = 0, unitScaleY = 0;

protected:
    void join() override {}   // not a member of the host
};

// The tool's list of placed objects, newest first.
class TargetList : public List {
public:
    TargetList();
};

// The photo: takes the events of dragging, resizing and placing, and shows
// the selection box.
class PhotoArea : public ScreenView {
public:
    PhotoArea();
    ~PhotoArea() override;
    void dispose() override;   // the box goes with it
    int onEvent(EventRecord* event) override;

    void showBox(TargetObject& target);
    void hideBox();
    // The four edges around a box with this corner and size.
    void layoutBox(int boxLeft, int boxTop, int width, int height);

    int32_t boxWidth = 0, boxHeight = 0;
    ObjectRef<ScreenView> leftEdge, rightEdge, topEdge, bottomEdge;
    int32_t boxShown = 0;

private:
    int resizeEvent(EventRecord* event, TargetObject& target);
    int placeEvent(EventRecord* event);
};

// A palette object: a press takes it as the cursor.
class PaletteSlot : public ScreenHotspot {
public:
    explicit PaletteSlot(const PaletteSlotRow& row);
    int onEvent(EventRecord* event) override;

    PaletteSlotRow slot;
};

class PaletteTab : public ScreenHotspot {
public:
    explicit PaletteTab(int tab);
    int onEvent(EventRecord* event) override;

    int tab;
    ObjectRef<ScreenView> strip;
};

// The palette's picture: a release on it drops a carried object.
class PalettePicture : public ScreenView {
public:
    explicit PalettePicture(int tab);
    int onEvent(EventRecord* event) override;
};

// Keeps a carried object inside the photo's reach by moving the pointer.
class PlacementClamp : public ScreenHotspot {
public:
    PlacementClamp();
    int onEvent(EventRecord* event) override;   // never takes the event
};

class BoxCorner : public ScreenView {
public:
    BoxCorner(int atX, int atY);
    int onEvent(EventRecord* event) override;
};

// The carried object as the game's cursor (verb 5).
class ObjectCursor : public VeltCursor {
public:
    ObjectCursor(const PaletteSlotRow& row, int width, int height, int pointerX, int pointerY);

    int32_t takenX, takenY;
    int32_t objectWidth, objectHeight;
};

class PhotoDeleteButton : public ScreenButton {
public:
    PhotoDeleteButton();
    void action() override;
};

class PhotoClearButton : public ScreenButton {
public:
    PhotoClearButton();
    void action() override;
};

class PhotoPrintButton : public ScreenButton {
public:
    PhotoPrintButton();
    void action() override;   // photo_print.cpp
};

// The layout while the host is open: up to 30 records and their count.
class PhotoDocInfo : public Object {
public:
    PhotoDocInfo();   // joins the host's kept objects
    void dispose() override;

    static constexpr int kRecords = 30;
    std::array<std::array<int32_t, 7>, kRecords> records{};
    int32_t count = 0;
};

class PhotoDoctoringTool : public ToolScreen {
public:
    PhotoDoctoringTool();
    ~PhotoDoctoringTool() override;
    void dispose() override;
    void saveState() override;

    void restoreLayout(const PhotoDocInfo& info);
    void buildSlots(int tab);
    void deleteSelected();
    void clearAll();

    TargetList* targetList = nullptr;   // owned
    ObjectRef<PaletteSlot> pickedSlot;
    ObjectRef<PhotoArea> photoArea;
    ObjectRef<TargetObject> selectedObject;
};

// ---------------------------------------------------------------- tool-wide state

extern ObjectRef<PhotoDoctoringTool> photoDoctoringTool;
extern ObjectRef<ScreenView> palettePicture;
extern ObjectRef<ObjectCursor> objectCursor;
extern ObjectRef<BoxCorner> boxCorner;
extern int resizing;
extern int selectionShown;

// Drops the carried object: the normal cursor comes back first, then the
// object's cursor goes.
void dropCarriedObject();

void photoDocBoot();
void photoDocResetGlobals();

// Judging the composition of the placed objects (newest first); sends the
// verdict mail and sets or clears the flag.
void judgePhoto(const List& placed);
bool photoInsideFrame(int left, int top, int right, int bottom);
bool photoTouchesZone(int left, int top, int right, int bottom);

constexpr int PHOTO_TOOL_NUMBER = 40;
constexpr int PHOTO_HELP_PAGE = 92450;
constexpr int VIEW_PHOTO = 700, VIEW_PHOTO_BACKGROUND = 704, VIEW_STATUS_BAR = 705;
constexpr int PHOTO_AREA_X = 260, PHOTO_AREA_Y = 90;
constexpr int MAX_PLACED_OBJECTS = 25;
constexpr int OBJECT_CURSOR_KIND = 5;
constexpr int BOX_PRIORITY = 555;
