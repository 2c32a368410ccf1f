#pragma once
// The trajectory tool (tool 23, link "PUZZKAT"): a model of a scene at four
// zoom levels on which the player draws the trajectory through two bullet
// holes, a camera that stands at thirteen positions, and a camera window
// showing what the camera sees, which can be dragged, docked and sent to
// the face-composite tool. The tool never judges the trajectory; the report
// button it shows does.
//
// The arithmetic (walks, zooms, snapping, highlights) is in kat_geometry.h.
// Every pointer the tool keeps to an object it made is a weak reference,
// null once the object is gone: the host clears and deletes screen members
// at its own moments.
#include <cstdint>

#include "game/framework/input/cursor.h"
#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/tools/kat_geometry.h"

class CameraWindow;
class HintFeature;
class ReportButton;
class Sound;
struct Sprite;

constexpr int KAT_TOOL = 23;
constexpr int KAT_VIEW = 200;
constexpr int KAT_ANIM_VIEW = 201;
constexpr int KAT_MODEL_VIEW = 798;        // level 0
constexpr int KAT_BACKGROUND_VIEW = 799;
constexpr int KAT_LEVEL_BASES[KAT_LEVELS] = {0, 202, 215, 230};   // + camera position
constexpr int KAT_PICTURE_VIEWS[KAT_SERIES] = {243, 244, 245, 246};
constexpr int KAT_SONG = 200;
constexpr int KAT_POSITION_SOUND = 115;
constexpr int KAT_FLIP_UP_SOUND = 171;
constexpr int KAT_FLIP_DOWN_SOUND = 172;
constexpr int KAT_COMMENTARY = 40126;
constexpr int KAT_HELP_PAGE = 92100;
constexpr int KAT_FIRST_IDENTIFY_PAGE = 98790;
constexpr uint32_t KAT_LINE_COLOUR = 0x3FC00;

// Loops of view 200.
enum KatLoop : int {
    KAT_LOOP_ZOOM_IN = 0,     // also the next series
    KAT_LOOP_ZOOM_OUT = 1,    // also the previous series
    KAT_LOOP_WINDOW = 2,      // cel 0 open, cel 1 docked
    KAT_LOOP_IDENTIFY = 3,
    KAT_LOOP_POSITION_DOWN = 4,
    KAT_LOOP_POSITION_UP = 5,
    KAT_LOOP_DOCK = 6,
    KAT_LOOP_UNDOCK = 7,
    KAT_LOOP_COUNTER = 8,     // cels 0-3 the digits, 4-6 the flip
    KAT_LOOP_MARKER = 9,
    KAT_LOOP_DRAG_BOX = 10,
    KAT_LOOP_CROSS_HAIR = 11,
};

// ---------------------------------------------------------------- state

// The tool's state while the host lives ("katinfo" in puzzleObjects).
class KatInfo : public Object {
public:
    KatInfo();   // joins the front of puzzleObjects, becomes katInfo
    void dispose() override;

    KatLine line;   // the working line; meaningful only while trajectoryShown
    int32_t windowX = 0, windowY = 0;
    int32_t zoomLevel = 0;
    int32_t pictureSeries = 0;
    int32_t cameraPosition = 0;
    int32_t trajectoryShown = 0;
    std::array<LevelLine, KAT_LEVELS> levelLines{};
    int32_t faceToolIntroduced = 0;
};

// A counter of view 200 loop 8: the level under the zoom buttons, the
// series in the camera window. MagFlip runs on it.
class MagGlass : public ScreenView {
public:
    MagGlass(int atX, int atY, int value);
    // The flip animation (on the counter itself), ending on value.
    void flipTo(int value);
};

class CameraMarker : public ScreenView {
public:
    explicit CameraMarker(int position);
};

class ModelHilight : public ScreenView {
public:
    ModelHilight();
};

class ModelAnim : public ScreenView {
public:
    ModelAnim();
};

class Zoom3DButton : public ScreenButton {
public:
    Zoom3DButton(int loop, int atX);
    void action() override;

protected:
    virtual int step() const = 0;   // +1 in, -1 out
};
class ZoomIn3D : public Zoom3DButton {
public:
    ZoomIn3D();

protected:
    int step() const override { return 1; }
};
class ZoomOut3D : public Zoom3DButton {
public:
    ZoomOut3D();

protected:
    int step() const override { return -1; }
};

class PositionButton : public ScreenButton {
public:
    PositionButton(int loop, int atX, int step);
    void action() override;

private:
    int step_;
};

// The opening animation: the model comes together, then the model, the
// camera window, the marker and the highlight are built.
class Convert3D : public Script {
public:
    Convert3D();
    void enterState(int previous) override;
};

// Counter flip: cels 4, 5, 6, then the new value.
class MagFlip : public Script {
public:
    explicit MagFlip(int newValue);
    void enterState(int previous) override;

private:
    int value_;
};

// ---------------------------------------------------------------- the model

class CrossHairCursor : public VeltCursor {
public:
    CrossHairCursor();   // becomes the game cursor
};

class Model3D : public ScreenView {
public:
    Model3D(int modelView, int modelLoop, int atX, int atY);
    ~Model3D() override;   // a cross-hair still on goes too
    int onEvent(EventRecord* event) override;
    void dispose() override;

    // The line went with the sprite: nothing attached, nothing dragged.
    void resetLineState();
    // Attaches the record of the tool's level when it is set: true when a
    // line is shown.
    bool drawLevelLine();
    // A stroke in progress is dropped with its rubber band.
    void abandonStroke();
    // Hides the hint over the model.
    void hideHint();
    KatRect rect() const { return {left, top, right, bottom}; }

    int32_t lineDragging = 0;
    int32_t lineShown = 0;
    int32_t lineIndex = -1;
    ObjectRef<HintFeature> hint;

private:
    void finishStroke();
    void replaceLine(const KatLine& line, int fatalLine);
    void removeLine();
};

// Gives the game cursor back when the pointer leaves the model.
void katDropCrossHair();

// ---------------------------------------------------------------- the screen

class KatTool : public ToolScreen {
public:
    KatTool();
    ~KatTool() override;
    void cue() override;   // the commentary ended
    void dispose() override;
    void saveState() override;

    // The highlight of the position, series and level.
    void updateHighlight();
    // The model view of the level, its highlight and its line.
    void showLevel();
    // The model, window and marker exist: the controls may act.
    bool built() const { return built_; }
    void finishBuilding(int windowX, int windowY, int series);   // Convert3D's state 12, the restore

    ObjectRef<CameraMarker> cameraMarker;
    int32_t cameraPosition = 6;
    ObjectRef<Model3D> model;
    ObjectRef<ModelAnim> modelAnim;
    int32_t draggingWindow = 0;
    int32_t grabOffsetX = 0, grabOffsetY = 0;
    KatLines lines;   // the level records and the working line
    int32_t zoomLevel = 0;
    ObjectRef<ModelHilight> highlight;
    void newHighlight();
    Sound* positionSound = nullptr;   // owned
    Sound* flipSound = nullptr;       // owned
    Sound* introSound = nullptr;      // owned

private:
    void restore(KatInfo& info);
    bool built_ = false;
};

// ---------------------------------------------------------------- the camera window

class CameraView : public ScreenView {
public:
    CameraView(int atX, int atY, int series, int position);
    void showSeries(int series);
};

class WindowTitleBar : public ScreenHotspot {
public:
    WindowTitleBar(int atX, int atY);
    int onEvent(EventRecord* event) override;
};

class WindowDragArea : public ScreenHotspot {
public:
    WindowDragArea();
    int onEvent(EventRecord* event) override;
};

class DragBox : public ScreenView {
public:
    DragBox(int atX, int atY);
};

class SeriesButton : public ScreenButton {
public:
    SeriesButton(int loop, int step);
    void action() override;

private:
    int step_;
};

class IdentifyButton : public ScreenButton {
public:
    IdentifyButton();
    void action() override;
};

class DockButton : public ScreenButton {
public:
    DockButton(int atX, int atY);
    void action() override;
};

class UndockButton : public ScreenButton {
public:
    UndockButton();
    void action() override;
};

class CameraWindow : public ScreenView {
public:
    CameraWindow(int atX, int atY, int series, int position);
    ~CameraWindow() override;   // the thumbnail goes
    int onEvent(EventRecord* event) override;

    void moveWindow(int newX, int newY);
    void dock();
    void undock();
    // The undock animation's end: the window open at its place again.
    void openAgain();
    void showCameraPosition(int position);   // the picture's cel

    ObjectRef<SeriesButton> nextButton;
    ObjectRef<SeriesButton> prevButton;
    ObjectRef<IdentifyButton> identifyButton;
    ObjectRef<MagGlass> seriesGlass;
    ObjectRef<CameraView> picture;
    ObjectRef<DockButton> dockButton;
    ObjectRef<WindowTitleBar> titleBar;
    Sprite* thumbnail = nullptr;
    SpriteTag thumbnailTag;
    int32_t pictureSeries = 0;
    int32_t windowX = 0, windowY = 0;
    int32_t docked = 0;

private:
    void placeParts();
    void showParts(bool shown);
};

// The undock animation: clones growing from the icon to the window's place.
class CameraWindowExplode : public Script {
public:
    CameraWindowExplode(int fromX, int fromY, int toX, int toY);
    ~CameraWindowExplode() override;   // a clone still shown goes
    void enterState(int previous) override;
    const Sprite* clone() const { return current_; }

private:
    void growClone();
    int fromX_, fromY_;
    int stepX_, stepY_;
    Sprite* current_ = nullptr;   // the one clone shown
    SpriteTag tag_;
};

// ---------------------------------------------------------------- tool-wide state

extern ObjectRef<KatTool> katTool;
extern ObjectRef<KatInfo> katInfo;
extern int32_t trajectoryDrawn;
extern ObjectRef<CrossHairCursor> crossHairCursor;
extern ObjectRef<MagGlass> levelMagGlass;
extern ObjectRef<CameraWindow> cameraWindow;
extern ObjectRef<ReportButton> katReportButton;
extern ObjectRef<DragBox> dragBox;

void katResetGlobals();
void katBoot();
