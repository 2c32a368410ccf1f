#pragma once
// The image-analysis tool: one to three photographs of a puzzle, each a set
// of six pictures (an overview and five parts at four times its resolution),
// zoomed step by step on sprite clones, overlaid two at a time, and scanned
// for hidden details at the strongest magnification.
//
// One tool is open at a time; the tool-wide state below belongs to it. Every
// pointer to an object the tool made is a weak reference, null once its
// object is gone: the host clears and deletes its members at its own moments.
// A Picture belongs to the host's member list alone; buttons and the record
// only refer to it.
#include <array>
#include <cstdint>

#include "game/framework/input/cursor.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/reports.h"

class Sound;
struct Sprite;

// A rectangle of a zoom step in the coordinates of the picture it was cut
// from; edges inclusive.
struct ImageWindow {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
};

// A hidden detail: quadrant 1-5, its top-left corner in that part's
// picture (800 by 564), its right and bottom (computed by each scan), and
// the art that shows it.
struct ImageClue {
    int32_t quadrant = 0, x = 0, y = 0, right = 0, bottom = 0, view = 0, loop = 0;
};

constexpr int IMAGE_PICTURE_NUMBERS = 6;
constexpr int IMAGE_MAX_CLUES = 8;
constexpr int IMAGE_ZOOM_WINDOWS = 4;
constexpr int IMAGE_MAX_LEVEL = 4;
using PictureNumbers = std::array<int32_t, IMAGE_PICTURE_NUMBERS>;

class Picture : public Object {
public:
    explicit Picture(const PictureNumbers& pictureNumbers);   // joins the open host
    ~Picture() override;

    // Shows picture n in the image area; with halve an 800 by 564 picture
    // is shown at half size.
    void show(int n, int loop, int cel, bool halve);
    // The picture at its level: the overview at level 0, else the part at
    // half size with the recorded windows replayed up to the level.
    void rebuild();
    // A click at area point (x, y): level 0 picks a part, levels 1-3 cut the
    // next window; level 4 does nothing. True when the level changed.
    bool zoomIn(int x, int y);
    // One step back; nothing at level 0. True when the level changed.
    bool zoomOut();
    // The part's picture at half size with the recorded windows below
    // upToLevel replayed on it, shown.
    void showPart(int upToLevel);
    // The view goes at once (its sprite with it), then the overlays.
    void disposeView();
    void disposeOverlays();

    ObjectRef<ScreenView> view;
    std::array<ObjectRef<ScreenView>, IMAGE_MAX_CLUES> overlays;
    int32_t overlayCount = 0;
    int32_t clueCount = 0;
    std::array<ImageClue, IMAGE_MAX_CLUES> clues{};
    std::array<ImageWindow, IMAGE_ZOOM_WINDOWS> windows{};
    PictureNumbers numbers{};
    int32_t level = 0;
    int32_t quadrant = 0;
};

// Replaces a view's sprite by `clone` (removing the old one) and keeps the
// view's rectangle on it. A null clone changes nothing.
void replaceViewSprite(View& view, Sprite* clone);

// The clone of a view's sprite: `source` (inclusive) at scales in 512ths,
// placed at (x, y). Null when the view has no sprite or the area is empty.
Sprite* cloneViewSprite(View& view, int x, int y, const ImageWindow& source, int scale);

class ImageCursor : public VeltCursor {
public:
    ImageCursor();
    ~ImageCursor() override;
};

class ImageArea : public ScreenHotspot {
public:
    ImageArea();
    int onEvent(EventRecord* event) override;
};

class PicButt : public ScreenButton {
public:
    PicButt(int buttonView, int buttonLoop, int buttonY, Picture* ownPicture);
    void action() override;
    ObjectRef<Picture> picture;
};

class ScanButton : public ScreenButton {
public:
    ScanButton();
    void action() override;
};

class ZoomOutButton : public ScreenButton {
public:
    ZoomOutButton();
    void action() override;
};

class OverlayButton : public ScreenButton {
public:
    OverlayButton();
    void action() override;
};

class ImageTool : public ToolScreen {
public:
    ImageTool();
    ~ImageTool() override;
    void dispose() override;
    void saveState() override;

    // Scan, zoom-out and overlay buttons and the image area; ready after.
    void buildControls();
    // Photograph slot 0-2 as the puzzle gives it: its button and Picture.
    PicButt* addPhotograph(int slot, int buttonView, int buttonLoop, int buttonY, const PictureNumbers& numbers);
    // Makes a Picture current and rebuilds it; a combined picture goes.
    void makeCurrent(Picture* picture);
    // Rebuilds the photographs from the "imageinfo" record.
    void restoreFromRecord();
    // The narration stops (the first step of every report).
    void stopNarration();
    void playEffect(int number);

    int32_t ready = 0;
    Sound* narration = nullptr;   // owned
    Sound* effects = nullptr;     // owned
};

// The overlay panel and its children.
class CombinePopup : public PopupPanel {
public:
    CombinePopup();
    ~CombinePopup() override;
    int32_t ticked = 0;
};

class CheckBox : public PopupButton {
public:
    explicit CheckBox(int number);
    int onEvent(EventRecord* event) override;
    int32_t number;
};

class CombineButton : public PopupButton {
public:
    CombineButton();
    void action() override;
};

class CombineCloseButton : public PopupButton {
public:
    CombineCloseButton();
    void action() override;
};

// The record the tool keeps its photographs in while the host is up.
class ImageInfo : public Object {
public:
    ImageInfo();   // joins puzzleObjects
    ~ImageInfo() override;
    void dispose() override;

    struct Slot {
        int32_t view = 0, loop = 0, present = 0, x = 0, y = 0;
        int32_t level = 0, quadrant = 0;
        std::array<ImageWindow, IMAGE_ZOOM_WINDOWS> windows{};
        PictureNumbers numbers{};
    };
    int32_t pictureCount = 0;
    int32_t combinedPresent = 0;
    std::array<Slot, 4> slots{};   // 0-2 photographs, 3 the combined picture
    int32_t clueCount = 0;
    std::array<ImageClue, IMAGE_MAX_CLUES> clues{};
    int32_t currentSlot = 0;
    // Clue i found in a scan: bit i. The form's list 0 is written from it.
    uint32_t foundClues = 0;
};

// ---------------------------------------------------------------- globals

extern ObjectRef<ImageTool> currentImageTool;
extern std::array<ObjectRef<PicButt>, 3> pictureButtons;
extern int16_t pictureCount;
extern ObjectRef<Picture> currentPicture;
extern ObjectRef<Picture> combinedPicture;
extern std::array<PictureNumbers, 3> combinedSets;
extern int32_t imageScanned;
extern int32_t overlayArtDirty;
extern ObjectRef<ScanButton> scanButton;
extern ObjectRef<CombinePopup> combinePopup;
extern ObjectRef<ReportButton> imageReportButton;
extern ObjectRef<ImageCursor> imageCursor;
extern ObjectRef<ImageInfo> imageInfo;
// The clues found since the form's lists were last cleared (bit i = clue i);
// kept in the record while it exists.
extern uint32_t foundClues;

void imageToolResetGlobals();

// Starts a scan of the current picture (the scan button).
void startImageScan();
// Writes list 0 of the report form from foundClues: entry 0 clue 0 or 1,
// entry 1 clue 2, entry 2 clue 5, entries 3 and 4 always, 5-7 clues 5-7.
void writeFoundClueRows();

// Layout and resources.
constexpr int IMAGE_VIEW = 150;
constexpr int IMAGE_BACKDROP_VIEW = 149;
constexpr int IMAGE_CLUE_VIEW = 157;
constexpr int IMAGE_AREA_X = 16, IMAGE_AREA_Y = 89;
constexpr int IMAGE_AREA_WIDTH = 399, IMAGE_AREA_HEIGHT = 280;
constexpr int PICTURE_BUTTON_X = 444;
constexpr int LOOP_SCAN_BAR = 0, LOOP_ZOOM_OUT = 3, LOOP_OVERLAY = 4, LOOP_MATCH = 5, LOOP_SCAN = 6,
              LOOP_PANEL = 7, LOOP_COMBINE = 8, LOOP_CLOSE = 9, LOOP_CHECK_BOX = 10, LOOP_IMAGE_CURSOR = 11;
constexpr int SOUND_ZOOM_IN = 112, SOUND_ZOOM_OUT = 113, SOUND_SCAN = 129;
constexpr int SOUND_PANEL_OPENS = 40032, SOUND_COMBINE_12 = 40033, SOUND_COMBINE_13 = 40034,
              SOUND_COMBINE_23 = 40035, SOUND_COMBINE_NONE = 40036;
