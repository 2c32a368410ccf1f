#pragma once
// The face-composite tool: a subject picture beside an identikit face built
// from six features and three option groups; a search compares the face with
// the suspect records and lists the suspects that fit in a result window
// whose pictures open their record pages; a report button files the
// conclusion.
//
// One screen is open at a time; the tool-wide state below belongs to it.
// Every pointer to an object the tool made is a weak reference, null once its
// object is gone: the host clears and deletes screen members at its own
// moments (another screen, the history, closing).
#include <array>
#include <cstdint>

#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/match_tables.h"

class IdWindow;
class MatchInfo;
class OptionPanel;
class ResultPicture;
class Sound;
struct Sprite;

// ---------------------------------------------------------------- composite

class FeatureView : public ScreenView {
public:
    FeatureView(FeaturePart part, int newView, int newLoop, int newCel, int variantCount);
    FeaturePart part;
    int32_t variants;
};

class FeatureTab : public ScreenButton {
public:
    explicit FeatureTab(const TabRow& row);
    int onEvent(EventRecord* event) override;
    FeaturePart part;
    bool selected = false;
};

class FeatureSlider : public Slider {
public:
    FeatureSlider();
    int onEvent(EventRecord* event) override;
};

class FeatureDownButton : public ScreenButton {
public:
    FeatureDownButton();
    void action() override;
};

class FeatureUpButton : public ScreenButton {
public:
    FeatureUpButton();
    void action() override;
};

class SearchButton : public ScreenButton {
public:
    SearchButton();
    void action() override;
};

// ---------------------------------------------------------------- options

class OptionMarker : public ScreenView {
public:
    OptionMarker();
};

// One option area; its group says which choice it sets.
class OptionHotspot : public ScreenHotspot {
public:
    OptionHotspot(const OptionArea& row);
    int onEvent(EventRecord* event) override;
    OptionArea row;
};
class DetailOption : public OptionHotspot {
public:
    using OptionHotspot::OptionHotspot;
};
class SwitchOption : public OptionHotspot {
public:
    using OptionHotspot::OptionHotspot;
};
class HairOption : public OptionHotspot {
public:
    using OptionHotspot::OptionHotspot;
};
class FeatureSetOption : public OptionHotspot {
public:
    using OptionHotspot::OptionHotspot;
};

class ApplyOptionsButton : public ScreenButton {
public:
    ApplyOptionsButton();
    void action() override;
};

class OptionPanel : public Object {
public:
    OptionPanel();
    ~OptionPanel() override;
    void dispose() override;

    int32_t appliedHair = 0, appliedDetail = 1, appliedFeatureSet = 0;
    std::array<ObjectRef<OptionMarker>, OPTION_GROUPS> markers;
};

// ---------------------------------------------------------------- screens

class MatchTool : public ToolScreen {
public:
    explicit MatchTool(MatchWay way);
    ~MatchTool() override;
    void dispose() override;
    void saveState() override;

    FeatureView* feature(FeaturePart part) const;
    // The face rule: the detail follows the face's cel, hair, eyes and beard
    // take it as their loop.
    void applyFaceRule();
    // The selected feature's cel changed: the face rule when it is the face,
    // the knob to the cel's place.
    void selectedCelChanged();
    void moveKnobToCel();

    // Search results.
    void clearResults();          // the picture and result buttons go
    void runMatch();              // the records against the composite
    void showResultButtons();     // picture, page, next and previous of currentResult

    std::array<ObjectRef<FeatureView>, FEATURE_PARTS> features;
    ObjectRef<FeatureView> selectedFeature;
    int32_t subjectView = 0, subjectLoop = 0, subjectCel = 0;
    int32_t grabOffsetX = 0, grabOffsetY = 0;
    int32_t draggingWindow = 0;
    int32_t resultCount = 0;
    int32_t currentResult = 0;
    ObjectRef<ResultPicture> resultPicture;
    std::array<int32_t, SUSPECT_RECORDS> resultViews{};
    std::array<int32_t, SUSPECT_RECORDS> resultPages{};
    Sound* toolSound = nullptr;     // owned
    Sound* secondSound = nullptr;   // owned
    const MatchWayRow& way;

protected:
    // The steps of the way's row, with the way's argument.
    void build(int argument);

private:
    void makeFreshComposite();
    void restoreFromRecord(const MatchInfo& record);
    void restoreResults(const MatchInfo& record);
    void chooseDefaultSubject();
    void drawSubject(int argument);
    void makeReportButton();
    void playToolSong();
    bool restored_ = false;
};

class MatchTool32 : public MatchTool {
public:
    MatchTool32();
    // The face tool as the trajectory tool opens it: the camera's picture.
    static MatchTool32* fromKat();
    std::array<int32_t, 4> katPictureViews{243, 244, 245, 246};

private:
    struct FromKat {};
    explicit MatchTool32(FromKat);
};

class MatchTool33 : public MatchTool {
public:
    MatchTool33();
    // The image tool's match button: slot 0-2 a photograph, 3 the overlay.
    static MatchTool33* forSubject(int slot);

private:
    MatchTool33(MatchWay way, int slot);
};

class MatchTool38 : public MatchTool {
public:
    MatchTool38();
};

class MatchTool39 : public MatchTool {
public:
    MatchTool39();
    static MatchTool39* withPicture(int picture);

private:
    MatchTool39(MatchWay way, int picture);
};

// Plays sound 40038 on the tool's sound and ends.
class MixStartScript : public Script {
public:
    MixStartScript();
    void enterState(int previous) override;
};

// The saved state of the host visit's face-composite screens.
class MatchInfo : public Object {
public:
    MatchInfo();   // named "matchinfo", joins puzzleObjects, becomes matchInfo
    ~MatchInfo() override;
    void dispose() override;

    int32_t subjectView = 0, subjectLoop = 0, subjectCel = 0;
    int32_t detailChoice = 1, hairChoice = 0, searchSwitch = 0, featureSetChoice = 0;
    struct Part {
        int32_t view = 0, loop = 0, cel = 0;
    };
    // mouth, eyes, nose, face, hair, detail, beard
    std::array<Part, FEATURE_PARTS> parts{};
    int32_t resultCount = 0;
    std::array<int32_t, 4> resultViews{};
    std::array<int32_t, 4> resultPages{};
    int32_t currentResult = 0;
    std::array<int32_t, SUSPECT_RECORDS> matchHits{};
};
// The record's order of the parts.
extern const std::array<FeaturePart, FEATURE_PARTS> matchInfoPartOrder;

// ---------------------------------------------------------------- window

class IdWindowPart : public ScreenButton {
public:
    IdWindowPart(const char* objectName, int partLoop, int partCel, int dx, int dy, int partPriority);
    void placeAt(int windowX, int windowY);   // at the window's offset
    int32_t dx, dy;
};

class IdDockButton : public IdWindowPart {
public:
    IdDockButton();
    void action() override;
};
class IdUndockButton : public ScreenButton {
public:
    IdUndockButton();
    void action() override;
};
class IdStatusView : public IdWindowPart {
public:
    IdStatusView();
    int onEvent(EventRecord*) override { return 0; }
};
class ResultPicture : public IdWindowPart {
public:
    explicit ResultPicture(int suspectView);
    int onEvent(EventRecord*) override { return 0; }
    void showResult(int suspectView);
};
class ResultPrevButton : public IdWindowPart {
public:
    ResultPrevButton();
    void action() override;
};
class ResultNextButton : public IdWindowPart {
public:
    ResultNextButton();
    void action() override;
};
class ResultPageButton : public IdWindowPart {
public:
    ResultPageButton();
    void action() override;
};

class IdTitleBar : public ScreenHotspot {
public:
    IdTitleBar(int windowX, int windowY);
    int onEvent(EventRecord* event) override;
};
class IdDragBox : public ScreenView {
public:
    IdDragBox(int atX, int atY);
};
class IdWindowDragArea : public ScreenHotspot {
public:
    IdWindowDragArea();
    int onEvent(EventRecord* event) override;
};

class IdAnim : public ScreenProp {
public:
    IdAnim(int atX, int atY);
    ~IdAnim() override;
    void cue() override;   // the animation ended: the search runs
};

class IdWindow : public ScreenView {
public:
    IdWindow(int atX, int atY);
    ~IdWindow() override;
    int onEvent(EventRecord* event) override;

    int32_t openX = 125, openY = 125;
    ObjectRef<IdUndockButton> undockIcon;
    ObjectRef<IdDockButton> dockButton;
    ObjectRef<IdTitleBar> titleBar;
    ObjectRef<ResultPageButton> pageButton;
    ObjectRef<ResultPrevButton> prevButton;
    ObjectRef<ResultNextButton> nextButton;
    ObjectRef<IdAnim> anim;
    ObjectRef<ResultPicture> resultPicture;
    ObjectRef<IdStatusView> statusView;
    Sprite* thumbnail = nullptr;
    int32_t docked = 1;

    SpriteTag thumbnailTag() const { return thumbnailTag_; }

private:
    SpriteTag thumbnailTag_;
};

// The window opens from its dock in five doubling clones, then searches
// (or only shows what it holds).
class Explode : public Script {
public:
    Explode(int fromX, int fromY, int toX, int toY, bool search);
    ~Explode() override;
    void enterState(int previous) override;

    int32_t fromX, fromY, toX, toY;
    int32_t stepX, stepY;
    bool search;
    Sprite* clone = nullptr;

private:
    void cloneNext();
    void removeClone();
    SpriteTag cloneTag_;
};

void moveIdWindow(int x, int y);
// Starts the search animation in the open window (or the search at once
// with flag 714).
void startMatchSearch();
// The records the composite matches, in record order (no side effects).
std::array<bool, SUSPECT_RECORDS> matchingRecords(const MatchTool& tool, int hostTool);

// ---------------------------------------------------------------- reports

class MatchReportButton32 : public ReportButton {
public:
    MatchReportButton32();
    void action() override;
    void cue() override;
};
class MatchReportButton33 : public ReportButton {
public:
    MatchReportButton33();
    void action() override;
    void cue() override;
};
class MatchReportButton38 : public ReportButton {
public:
    MatchReportButton38();
    void action() override;
    void cue() override {}
};

// ---------------------------------------------------------------- tool-wide state

extern ObjectRef<MatchTool> matchTool;
extern ObjectRef<MatchInfo> matchInfo;
extern int32_t hairChoice, detailChoice, featureSetChoice, searchSwitch;
extern ObjectRef<OptionPanel> optionPanel;
extern char currentTabName[16];
extern ObjectRef<ApplyOptionsButton> applyOptionsButton;
extern std::array<int32_t, SUSPECT_RECORDS> matchHits;
extern ObjectRef<FeatureSlider> featureSlider;
extern int32_t sliderWidth;
extern ObjectRef<ReportButton> matchReportButton;
extern ObjectRef<IdWindow> currentIdWindow;

void matchBoot();
void matchResetGlobals();

// Pictures, places, sounds, flags.
constexpr int MATCH_VIEW = 800;
constexpr int MATCH_BACKGROUND_VIEW = 831;
constexpr int MATCH_ANIM_VIEW = 827;
constexpr int MATCH_HELP_PAGE = 92150;
constexpr int MATCH_SONG = 200;
constexpr int SUBJECT_X = 7, SUBJECT_Y = 89;
constexpr int KAT_CLOSE_VIEW = 247;   // drawn at its own size
constexpr int SLIDER_LEFT = 342, SLIDER_TOP = 316, SLIDER_HEIGHT = 16, KNOB_MAX_X = 468;
constexpr int WINDOW_DOCK_X = 277, WINDOW_DOCK_Y = 347;
constexpr int SOUND_MIX_START = 40038, SOUND_SEARCHING = 40041, SOUND_FOUND = 45071, SOUND_NOTHING = 45033;
constexpr int STATUS_NOTHING = 1, STATUS_OPENING = 2;
// Loops of MATCH_VIEW.
constexpr int LOOP_SEARCH = 6, LOOP_KNOB = 7, LOOP_DOWN = 8, LOOP_UP = 9, LOOP_APPLY = 10, LOOP_MARKER = 11,
              LOOP_WINDOW = 12, LOOP_NEXT = 13, LOOP_PREV = 14, LOOP_PAGE = 15, LOOP_DOCK = 16, LOOP_UNDOCK = 17,
              LOOP_DRAG_BOX = 18, LOOP_STATUS = 19;

// Reports.
constexpr int FORM_MATCH_32 = 203, FORM_MATCH_33 = 202;
