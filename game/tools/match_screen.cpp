// The face-composite screens: the composite and its editing controls, the
// option panel, the subject picture and the record kept across screens.
#include <algorithm>
#include <cstring>

#include "dvelt/gfx/advsprt.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/tools/image_tool.h"
#include "game/tools/kat.h"
#include "game/tools/match.h"

// Builds the face-composite screens and keeps them consistent with tool-wide choices and a record
// that outlives each screen. The base constructor makes the fixed controls, and `build` then runs
// the way's steps in order: restore or default subject, subject drawing, fresh composite, report
// button, option panel, song and start script. Option areas write the global choices, and
// `ApplyOptionsButton` redraws the features whose choice differs from the panel's applied value.
// Tabs pick the selected feature, the slider and arrow buttons change its cel, and the face's cel
// drives the detail's cel and the loops of hair, eyes and beard. `saveState` copies the composite
// and results into `MatchInfo`, which `restoreFromRecord` reads back on a later screen.
ObjectRef<MatchTool> matchTool;
ObjectRef<MatchInfo> matchInfo;
// These match the defaults that the `MatchTool` constructor and `matchResetGlobals` set;
// `OptionPanel` copies them as its applied values.
int32_t hairChoice = 0, detailChoice = 1, featureSetChoice = 0, searchSwitch = 0;
ObjectRef<OptionPanel> optionPanel;
// Each `FeatureTab` compares its own name with this on every event, so a tab drops its selected
// cel once another tab has written its name here; snprintf keeps at most 15 characters.
char currentTabName[16] = "face";
ObjectRef<ApplyOptionsButton> applyOptionsButton;
// A nonzero entry marks a suspect record found by a search of this visit; `MatchReportButton33`
// offers report entries by these. Each tool constructor zeroes it, and a restore refills it from
// the record.
std::array<int32_t, SUSPECT_RECORDS> matchHits{};
ObjectRef<FeatureSlider> featureSlider;
int32_t sliderWidth = 142;
ObjectRef<ReportButton> matchReportButton;

// Index i of `MatchInfo::parts` holds the part at index i here; `saveState` and
// `restoreFromRecord` both walk this array, so both sides always agree on the order.
const std::array<FeaturePart, FEATURE_PARTS> matchInfoPartOrder{FeaturePart::Mouth, FeaturePart::Eyes,
                                                                FeaturePart::Nose,  FeaturePart::Face,
                                                                FeaturePart::Hair,  FeaturePart::Detail,
                                                                FeaturePart::Beard};

namespace {

constexpr int kSliderWidth = 142;
// 821/512 is about 1.60 across and 813/512 about 1.59 down.
constexpr int kScaleAcross = 821, kScaleDown = 813;   // of 512: the camera pictures enlarged
// Series 3 at position 11 is shown by `KAT_CLOSE_VIEW` at cel 0 instead of the series view.
constexpr int kKatCloseSeries = 3, kKatClosePosition = 11;
constexpr int kPhotoRight = 399, kPhotoBottom = 280;            // the image area, edges inclusive
// 328/512 is about 0.64 across and 340/512 about 0.66 down, which brings the 400 by 281 image area
// to about 256 by 186.
constexpr int kPhotoScaleAcross = 328, kPhotoScaleDown = 340;   // of 512: the image area shrunk
constexpr int kImageSlots = 4;                                   // 0-2 the photographs, 3 the overlay

void setControls(int on) {
    if (currentUser) currentUser->setControls(on);
}

// A picture painted into the host's picture: it stays without a sprite.
void paintIntoHost(int x, int y, int view, int loop, int cel, bool enlarged) {
    auto* picture = new ScreenView;
    picture->initView(x, y, view, loop, cel);
    picture->makeOpaque();
    // Only the enlarged case scales, and only when the view got a sprite; callers pass false for
    // `KAT_CLOSE_VIEW` and for own-size pictures.
    if (enlarged && picture->sprite) sprSetScale(picture->sprite, kScaleAcross, kScaleDown);
    // The stamp is what remains on screen; the object and its sprite go on the next line.
    picture->stamp();
    picture->dispose();
}

// The trajectory tool's camera picture; series 0, position 6 without its
// record (the camera's place when the tool starts).
void trajectoryPictureNow(int& series, int& position) {
    // The record's values are returned unchecked; callers test them with `fitsTrajectory` before
    // using them as indexes.
    if (const KatInfo* info = katInfo.get()) {
        series = info->pictureSeries;
        position = info->cameraPosition;
        return;
    }
    series = 0;
    position = 6;
}

bool fitsTrajectory(int series, int position) {
    return series >= 0 && series < KAT_SERIES && position >= 0 && position < KAT_POSITIONS;
}

// The image tool's current picture: the overlay while one is shown, else
// the photograph's slot; -1 without its record.
int currentImageSlot() {
    const ImageInfo* record = imageInfo.get();
    if (!record) return -1;
    // For example, with an overlay present and `currentSlot` 1, the result is 3.
    return record->combinedPresent ? kImageSlots - 1 : record->currentSlot;
}

// The slot's picture as the image tool shows it at the slot's zoom level,
// shrunk from the image area to the subject's place and painted into the
// host's picture. Level 0 is the photograph's overview, as in the image
// tool: a button's art is no picture of it (the tank's two photographs
// share one button view in two loops) and the overlay has no button.
// Nothing without the record, the slot or a level and part the record can
// hold.
void paintImageSlot(int slot) {
    const ImageInfo* record = imageInfo.get();
    if (!record || slot < 0 || slot >= kImageSlots) return;
    const ImageInfo::Slot& saved = record->slots[static_cast<size_t>(slot)];
    const bool present = slot == kImageSlots - 1 ? record->combinedPresent != 0 : saved.present != 0;
    // Level 0 always fits. Levels 1 to `IMAGE_MAX_LEVEL` also need a quadrant from 1 up to
    // `IMAGE_PICTURE_NUMBERS` - 1, and a negative level never fits.
    const bool zoomFits = saved.level == 0 || (saved.level > 0 && saved.level <= IMAGE_MAX_LEVEL && saved.quadrant >= 1 &&
                                               saved.quadrant < IMAGE_PICTURE_NUMBERS);
    if (!present || !zoomFits) return;
    // The picture is rebuilt from the saved numbers, level, quadrant and windows so that its view
    // shows what the image tool showed.
    auto* picture = new Picture(saved.numbers);
    picture->level = saved.level;
    picture->quadrant = saved.quadrant;
    picture->windows = saved.windows;
    picture->rebuild();
    if (ScreenView* shown = picture->view.get(); shown && shown->sprite) {
        Rect area;
        rectSet(&area, 0, 0, kPhotoRight, kPhotoBottom);
        // The clone options must be set before `sprClone`, which takes the 0..399 by 0..280 area
        // at the image area's origin at the shrunken scale.
        sprSetCloneOption(0, kPhotoScaleAcross);
        sprSetCloneOption(1, kPhotoScaleDown);
        if (Sprite* shrunk = sprClone(shown->sprite, IMAGE_AREA_X, IMAGE_AREA_Y, &area)) {
            sprMove(shrunk, SUBJECT_X, SUBJECT_Y);
            sprStamp(shrunk);
        }
    }
    // The view is removed before the purge, so its sprite is freed before the picture object is
    // disposed.
    picture->disposeView();
    sprPurgeRemoved();
    picture->dispose();
}

// The step is an integer: 142 / variants, with variants at least 1. For example, 10 variants give
// a step of 14, so cel 3 puts the knob at 342 + 42 = 384.
int knobPlaceOf(int cel, int variants) { return SLIDER_LEFT + cel * (kSliderWidth / std::max(variants, 1)); }

// The cel is read before the loop change and set again after it, so only the loop changes.
void setLoopKeepingCel(View* view, int loop) {
    if (!view) return;
    const int kept = view->cel;
    view->setLoop(loop);
    view->setCel(kept);
}

// A drawn view shown with another picture, its place kept.
void redrawAs(View* view, int newView, int newLoop, int newPriority) {
    // Views that are not `ScreenView` are left unchanged; the caller restores the cel afterwards.
    auto* screenView = dynamic_cast<ScreenView*>(view);
    if (!screenView) return;
    screenView->view = newView;
    screenView->loop = newLoop;
    screenView->draw();
    screenView->makeOpaque();
    screenView->setPriority(newPriority);
}

// Any group other than Detail, Switch or Hair maps to `featureSetChoice`.
int32_t* groupValue(OptionGroup group) {
    switch (group) {
    case OptionGroup::Detail: return &detailChoice;
    case OptionGroup::Switch: return &searchSwitch;
    case OptionGroup::Hair: return &hairChoice;
    default: return &featureSetChoice;
    }
}

} // namespace

// ---------------------------------------------------------------- composite

FeatureView::FeatureView(FeaturePart featurePart, int newView, int newLoop, int newCel, int variantCount)
    : part(featurePart), variants(variantCount) {
    // The position and priority come from the part's default row, while view, loop and cel come
    // from the caller, which can be a saved record.
    name = "FeatureView";
    const FeatureDefault& row = featureDefault(featurePart);
    initView(row.x, row.y, newView, newLoop, newCel);
    makeOpaque();
    setPriority(row.priority);
}

FeatureTab::FeatureTab(const TabRow& row) : part(row.part) {
    name = row.name;
    initView(row.x, row.y, MATCH_VIEW, row.loop, 0);
    makeOpaque();
}

int FeatureTab::onEvent(EventRecord* event) {
    // Deselection is lazy: it happens on this tab's next event after `currentTabName` has changed.
    if (selected && name != currentTabName) {
        selected = false;
        setCel(0);
    }
    // Only a left press inside the tab with controls on selects it; anything else returns 0 so the
    // event goes on to other members.
    if (!screenControlsOn() || eventType != EVENT_LEFT_DOWN || !containsEvent(event)) return 0;
    setCel(1);
    selected = true;
    std::snprintf(currentTabName, sizeof currentTabName, "%s", name.c_str());
    if (MatchTool* tool = matchTool.get()) {
        // The knob jumps to the newly selected feature's cel.
        tool->selectedFeature = tool->feature(part);
        tool->moveKnobToCel();
    }
    return 1;
}

FeatureSlider::FeatureSlider() { name = "FeatureSlider"; }

int FeatureSlider::onEvent(EventRecord* event) {
    // A release anywhere ends the drag, also one with the controls off.
    if (eventType == EVENT_LEFT_UP) dragging = 0;
    if (!screenControlsOn() || !containsEvent(event)) return 0;
    if (eventType == EVENT_LEFT_DOWN) dragging = 1;
    if (dragging) {
        MatchTool* tool = matchTool.get();
        Marker* marker = knob.get();
        // The x is clamped above at `KNOB_MAX_X` (468); the lower side is bounded by the
        // `containsEvent` test.
        const int knobX = std::min<int>(event->x, KNOB_MAX_X);
        if (marker) {
            marker->knobX = knobX;
            marker->setPosition(knobX, marker->knobY);
        }
        if (FeatureView* feature = tool ? tool->selectedFeature.get() : nullptr) {
            // This inverts `knobPlaceOf`. With 10 variants, x 384 gives (384 - 342) / 14 = 3. The
            // cel is set only on a change, and the face rule runs only for the face.
            const int cel = (knobX - SLIDER_LEFT) / (kSliderWidth / std::max<int>(feature->variants, 1));
            if (cel != feature->cel) {
                feature->setCel(cel);
                if (feature->part == FeaturePart::Face) tool->applyFaceRule();
            }
        }
    }
    // Every event inside the slider with controls on is consumed, including moves when not
    // dragging.
    return 1;
}

FeatureDownButton::FeatureDownButton() {
    name = "FeatureDownButton";
    initView(322, SLIDER_TOP, MATCH_VIEW, LOOP_DOWN, 0);
    makeOpaque();
    setPriority(2);
}

void FeatureDownButton::action() {
    MatchTool* tool = matchTool.get();
    FeatureView* feature = tool ? tool->selectedFeature.get() : nullptr;
    // The cel stops at 0; `selectedCelChanged` then applies the face rule if needed and moves the
    // knob.
    if (!feature || feature->cel <= 0) return;
    feature->setCel(feature->cel - 1);
    tool->selectedCelChanged();
}

FeatureUpButton::FeatureUpButton() {
    name = "FeatureUpButton";
    initView(485, SLIDER_TOP, MATCH_VIEW, LOOP_UP, 0);
    makeOpaque();
    setPriority(2);
}

void FeatureUpButton::action() {
    MatchTool* tool = matchTool.get();
    FeatureView* feature = tool ? tool->selectedFeature.get() : nullptr;
    // The cel stops at variants - 1.
    if (!feature || feature->cel >= feature->variants - 1) return;
    feature->setCel(feature->cel + 1);
    tool->selectedCelChanged();
}

// ---------------------------------------------------------------- options

OptionMarker::OptionMarker() {
    name = "OptionMarker";
    initView(0, 0, MATCH_VIEW, LOOP_MARKER, 0);
    makeOpaque();
    // The marker stays hidden until an option area of its group places it.
    hide();
}

OptionHotspot::OptionHotspot(const OptionArea& areaRow) : row(areaRow) {
    // The names are indexed by the group's value, so the group order must be Detail, Switch, Hair,
    // FeatureSet.
    static constexpr const char* kNames[OPTION_GROUPS] = {"DetailOption", "SwitchOption", "HairOption",
                                                          "FeatureSetOption"};
    name = kNames[static_cast<int>(row.group)];
    setRect(row.x, row.y, row.width, row.height);
    // At construction, only the area whose value equals the current choice places its group's
    // marker. This relies on `OptionPanel` making its markers before its areas.
    if (*groupValue(row.group) != row.value) return;
    if (OptionPanel* panel = optionPanel.get())
        if (OptionMarker* marker = panel->markers[static_cast<int>(row.group)].get()) {
            marker->setPosition(row.x + 4, row.y + 4);
            marker->show();
        }
}

int OptionHotspot::onEvent(EventRecord* event) {
    if (!containsEvent(event) || !screenControlsOn()) return 0;
    // Events over the open ID window are left for the window.
    if (IdWindow* window = currentIdWindow.get(); window && window->containsEvent(event)) return 0;
    // A press inside is consumed, but only a release changes the choice.
    if (eventType != EVENT_LEFT_UP) return 1;
    if (OptionPanel* panel = optionPanel.get())
        if (OptionMarker* marker = panel->markers[static_cast<int>(row.group)].get()) {
            marker->setPosition(row.x + 4, row.y + 4);
            marker->show();
        }
    *groupValue(row.group) = row.value;
    // The options are applied at once on each release, so the apply button never needs a click.
    if (ApplyOptionsButton* apply = applyOptionsButton.get()) apply->action();
    return 1;
}

ApplyOptionsButton::ApplyOptionsButton() {
    name = "ApplyOptionsButton";
    initView(206, 332, MATCH_VIEW, LOOP_APPLY, 0);
    makeOpaque();
    hide();
}

void ApplyOptionsButton::action() {
    ObjectRun run(this);
    OptionPanel* panel = optionPanel.get();
    MatchTool* tool = matchTool.get();
    if (!panel || !tool) return;
    FeatureView* face = tool->feature(FeaturePart::Face);
    // The face's cel becomes the loop of hair, eyes and beard and the cel of the detail, as in the
    // face rule.
    const int faceCel = face ? face->cel : 0;
    bool purge = false;
    // Hair is redrawn only when its choice changed and indexes `HAIR_VIEWS`; its cel is kept.
    if (hairChoice != panel->appliedHair && hairChoice >= 0 && hairChoice < static_cast<int>(HAIR_VIEWS.size())) {
        if (FeatureView* hair = tool->feature(FeaturePart::Hair)) {
            const int kept = hair->cel;
            redrawAs(hair, HAIR_VIEWS[hairChoice], faceCel, 6);
            hair->setCel(kept);
        }
        purge = true;
    }
    // The detail changes loop, not view, so it needs no purge.
    if (detailChoice != panel->appliedDetail) {
        if (FeatureView* detail = tool->feature(FeaturePart::Detail)) {
            detail->setLoop(detailChoice);
            detail->setCel(faceCel);
        }
    }
    // The set indexes the three-entry `EYES_VIEWS`, `FACE_VIEWS` and `BEARD_VIEWS`. Face, mouth
    // and nose share `FACE_VIEWS` in loops 0, 1 and 2, the loops `restoreFromRecord` forces.
    if (featureSetChoice != panel->appliedFeatureSet && featureSetChoice >= 0 && featureSetChoice < 3) {
        const int set = featureSetChoice;
        const struct {
            FeaturePart part;
            int view, loop, priority;
        } changes[] = {
            {FeaturePart::Eyes, EYES_VIEWS[set], faceCel, 5}, {FeaturePart::Face, FACE_VIEWS[set], 0, 3},
            {FeaturePart::Mouth, FACE_VIEWS[set], 1, 9},      {FeaturePart::Nose, FACE_VIEWS[set], 2, 8},
            {FeaturePart::Beard, BEARD_VIEWS[set], faceCel, 5},
        };
        for (const auto& change : changes)
            if (FeatureView* part = tool->feature(change.part)) {
                const int kept = part->cel;
                redrawAs(part, change.view, change.loop, change.priority);
                part->setCel(kept);
            }
        purge = true;
    }
    // A single purge clears the sprites left by every redraw above.
    if (purge) sprPurgeRemoved();
    // The applied values are taken even when an out-of-range choice skipped its redraw, so that
    // choice is not retried on the next apply.
    panel->appliedHair = hairChoice;
    panel->appliedDetail = detailChoice;
    panel->appliedFeatureSet = featureSetChoice;
    hide();
}

OptionPanel::OptionPanel() {
    name = "OptionPanel";
    appliedHair = hairChoice;
    appliedDetail = detailChoice;
    appliedFeatureSet = featureSetChoice;
    // The global is set before markers and areas are made, because each `OptionHotspot`
    // constructor reads `optionPanel`'s markers to place the current choice.
    optionPanel = this;
    // The panel joins the current puzzle's front list, and `dispose` releases it from there.
    if (currentPuzzle) currentPuzzle->addToFront(this);
    for (auto& marker : markers) marker = new OptionMarker;
    applyOptionsButton = new ApplyOptionsButton;
    for (const OptionArea& row : optionAreas) {
        switch (row.group) {
        case OptionGroup::Detail: new DetailOption(row); break;
        case OptionGroup::Switch: new SwitchOption(row); break;
        case OptionGroup::Hair: new HairOption(row); break;
        default: new FeatureSetOption(row); break;
        }
    }
}

OptionPanel::~OptionPanel() = default;

void OptionPanel::dispose() {
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- MatchTool

MatchTool::MatchTool(MatchWay screenWay) : way(matchWay(screenWay)) {
    name = "MatchTool";
    // Controls stay off while the screen builds and are turned on at the end of the constructor.
    setControls(0);
    // The choices start at their defaults; a Restore step in `build` then overwrites them from the
    // record.
    hairChoice = 0;
    featureSetChoice = 0;
    searchSwitch = 0;
    detailChoice = 1;
    matchTool = this;
    draggingWindow = 0;
    resultCount = 0;

    paintIntoHost(0, 16, MATCH_BACKGROUND_VIEW, 0, 0, false);
    // The tabs are created in this order, and the face tab is made last so it can be marked as the
    // selected one.
    auto makeTab = [](FeaturePart part) { return new FeatureTab(*tabOf(part)); };
    makeTab(FeaturePart::Hair);
    makeTab(FeaturePart::Eyes);
    sliderWidth = kSliderWidth;
    auto* slider = new FeatureSlider;
    slider->init(SLIDER_LEFT, SLIDER_TOP, kSliderWidth, SLIDER_HEIGHT, MATCH_VIEW, LOOP_KNOB);
    featureSlider = slider;
    new SearchButton;
    makeTab(FeaturePart::Nose);
    makeTab(FeaturePart::Mouth);
    makeTab(FeaturePart::Beard);
    FeatureTab* faceTab = makeTab(FeaturePart::Face);
    faceTab->setCel(1);
    faceTab->selected = true;
    // This matches `selectedFeature`, which both `makeFreshComposite` and `restoreFromRecord` set
    // to the face.
    std::snprintf(currentTabName, sizeof currentTabName, "%s", "face");

    new FeatureDownButton;
    new FeatureUpButton;
    toolSound = new Sound;
    secondSound = new Sound;

    new IdWindow(WINDOW_DOCK_X, WINDOW_DOCK_Y);
    new IdWindowDragArea;

    // Report choices are cleared only when no `matchinfo` record exists, so choices offered
    // earlier in a visit survive a return to the screen.
    matchHits.fill(0);
    if (!hasPuzzleObject("matchinfo")) clearReportChoices();
    setControls(1);
}

MatchTool::~MatchTool() {
    // `dispose` has already disposed and nulled both sounds, so here they are cleared only if
    // `dispose` never ran.
    objClear(toolSound);
    objClear(secondSound);
}

void MatchTool::build(int argument) {
    init(way.tool);
    pageState[1] = MATCH_HELP_PAGE;
    // The steps run in row order until End. Subject reads `subjectView`, which Restore or
    // `chooseDefaultSubject` fills.
    for (MatchStep step : way.steps) {
        switch (step) {
        case MatchStep::Restore:
            if (MatchInfo* record = matchInfo.get()) {
                restoreFromRecord(*record);
                restored_ = true;
            } else {
                // Built by number with no record: the subject the screen's
                // other constructor would take and a fresh composite.
                chooseDefaultSubject();
                makeFreshComposite();
            }
            break;
        case MatchStep::Subject: drawSubject(argument); break;
        case MatchStep::FreshComposite: makeFreshComposite(); break;
        case MatchStep::ReportButton: makeReportButton(); break;
        case MatchStep::OptionPanel: new OptionPanel; break;
        case MatchStep::Song: playToolSong(); break;
        case MatchStep::StartScript: attachScript(new MixStartScript); break;
        case MatchStep::End: return;
        }
    }
}

FeatureView* MatchTool::feature(FeaturePart part) const { return features[static_cast<int>(part)].get(); }

void MatchTool::makeFreshComposite() {
    for (const FeatureDefault& row : featureDefaults) {
        // The detail's loop is the current detail choice, not the row's loop.
        const int loop = row.part == FeaturePart::Detail ? detailChoice : row.loop;
        features[static_cast<int>(row.part)] = new FeatureView(row.part, row.view, loop, 0, row.variants);
    }
    selectedFeature = feature(FeaturePart::Face);
}

void MatchTool::chooseDefaultSubject() {
    subjectLoop = 0;
    subjectCel = 0;
    switch (way.subject) {
    case SubjectKind::SavedPicture: {   // the trajectory camera's picture
        int series = 0, position = 0;
        trajectoryPictureNow(series, position);
        const bool fits = fitsTrajectory(series, position);
        // For example, series 2 at position 5 gives view 245 at cel 5; out-of-range values give
        // view 0.
        subjectView = fits ? 243 + series : 0;
        subjectCel = fits ? position : 0;
        if (series == kKatCloseSeries && position == kKatClosePosition) {
            subjectView = KAT_CLOSE_VIEW;
            subjectCel = 0;
        }
        break;
    }
    // This stores a slot number (0 to 3, or -1) in `subjectView` instead of a view, which is why
    // the picture paths draw only views above 3.
    case SubjectKind::ImageSlot: subjectView = currentImageSlot(); break;
    default: subjectView = 0; break;   // none
    }
}

void MatchTool::drawSubject(int argument) {
    switch (way.subject) {
    case SubjectKind::SavedPicture:
        // A slot number left by screen 33 or 38 is not a picture.
        if (subjectView > 3) paintIntoHost(SUBJECT_X, SUBJECT_Y, subjectView, 0, subjectCel, subjectView != KAT_CLOSE_VIEW);
        break;
    case SubjectKind::TrajectoryCamera: {
        int series = 0, position = 0;
        trajectoryPictureNow(series, position);
        subjectView = 0;
        subjectLoop = 0;
        subjectCel = 0;
        if (!fitsTrajectory(series, position)) break;
        // `katPictureViews` holds 243 to 246 by series, so view 246 is series 3 and the close-up
        // rule matches `chooseDefaultSubject`'s.
        auto* self = static_cast<MatchTool32*>(this);
        int view = self->katPictureViews[series], cel = position;
        if (view == 246 && cel == kKatClosePosition) {
            view = KAT_CLOSE_VIEW;
            cel = 0;
        }
        paintIntoHost(SUBJECT_X, SUBJECT_Y, view, 0, cel, view != KAT_CLOSE_VIEW);
        subjectView = view;
        subjectCel = cel;
        break;
    }
    case SubjectKind::OwnSize:
        // A restored screen keeps the record's picture; only a fresh `WithPicture` screen takes
        // the argument.
        if (!restored_ && way.way == MatchWay::WithPicture) {
            subjectView = argument;
            subjectLoop = 0;
            subjectCel = 0;
        }
        if (subjectView > 3) paintIntoHost(SUBJECT_X, SUBJECT_Y, subjectView, subjectLoop, subjectCel, false);
        break;
    case SubjectKind::ImageSlot:
        // Only `ForSubject` takes the argument as the slot; other ways keep the slot from the
        // restore or the default.
        if (way.way == MatchWay::ForSubject) subjectView = argument;
        subjectLoop = 0;
        subjectCel = 0;
        paintImageSlot(subjectView);
        break;
    }
}

void MatchTool::makeReportButton() {
    // `dispose` shows the browser's report button again.
    if (way.hidesChromeButton)
        if (ReportButton* chrome = reportButton.get()) chrome->hide();
    ReportButton* own = nullptr;
    switch (way.report) {
    case MatchReport::Match32: own = new MatchReportButton32; break;
    case MatchReport::Match33: own = new MatchReportButton33; break;
    case MatchReport::Match38: own = new MatchReportButton38; break;
    case MatchReport::Chapter: own = new ChapterReportButton; break;
    }
    // This is a weak reference; `dispose` disposes the button through it.
    matchReportButton = own;
}

void MatchTool::playToolSong() {
    if (gameMusic && gameMusic->isPlaying()) gameMusic->stop();
    if (gameMusic) gameMusic->playNumber(MATCH_SONG);
}

void MatchTool::restoreFromRecord(const MatchInfo& record) {
    subjectView = record.subjectView;
    subjectLoop = record.subjectLoop;
    subjectCel = record.subjectCel;
    detailChoice = record.detailChoice;
    hairChoice = record.hairChoice;
    searchSwitch = record.searchSwitch;
    featureSetChoice = record.featureSetChoice;
    int faceCel = 0;
    for (size_t i = 0; i < matchInfoPartOrder.size(); ++i)
        if (matchInfoPartOrder[i] == FeaturePart::Face) faceCel = record.parts[i].cel;
    for (size_t i = 0; i < matchInfoPartOrder.size(); ++i) {
        const FeaturePart part = matchInfoPartOrder[i];
        const FeatureDefault& row = featureDefault(part);
        MatchInfo::Part saved = record.parts[i];
        // Mouth and nose are drawn from the face view's loops 1 and 2, and the detail takes its
        // default view and the face's cel.
        if (part == FeaturePart::Mouth) saved.loop = 1;
        if (part == FeaturePart::Nose) saved.loop = 2;
        if (part == FeaturePart::Detail) {
            saved.view = row.view;
            saved.cel = faceCel;
        }
        features[static_cast<int>(part)] = new FeatureView(part, saved.view, saved.loop, saved.cel, row.variants);
    }
    selectedFeature = feature(FeaturePart::Face);
    restoreResults(record);
    matchHits = record.matchHits;
}

void MatchTool::restoreResults(const MatchInfo& record) {
    // The record keeps four results; a count claiming more restores four.
    resultCount = std::clamp<int32_t>(record.resultCount, 0, static_cast<int32_t>(record.resultViews.size()));
    if (resultCount <= 0) return;
    for (int i = 0; i < resultCount; ++i) {
        resultViews[i] = record.resultViews[i];
        resultPages[i] = record.resultPages[i];
    }
    // For example, a count of 2 with a saved current of 5 restores current 1.
    currentResult = std::clamp<int32_t>(record.currentResult, 0, resultCount - 1);
    showResultButtons();
    IdWindow* window = currentIdWindow.get();
    if (!window) return;
    // The result parts are hidden and the window is undocked. `Explode` with false then opens the
    // window from the dock without searching.
    for (View* part : std::initializer_list<View*>{window->resultPicture.get(), window->pageButton.get(),
                                                   window->nextButton.get(), window->prevButton.get()})
        if (part) part->hide();
    window->docked = 0;
    if (IdUndockButton* icon = window->undockIcon.get()) icon->dispose();
    attachScript(new Explode(WINDOW_DOCK_X, WINDOW_DOCK_Y, window->openX, window->openY, false));
}

void MatchTool::saveState() {
    MatchInfo* record = matchInfo.get();
    // A new record is made when none is held or the held one has left `puzzleObjects`; its
    // constructor registers it.
    if (!record || !hasPuzzleObject("matchinfo")) record = new MatchInfo;
    record->subjectView = subjectView;
    record->subjectLoop = subjectLoop;
    record->subjectCel = subjectCel;
    record->detailChoice = detailChoice;
    record->hairChoice = hairChoice;
    record->searchSwitch = searchSwitch;
    record->featureSetChoice = featureSetChoice;
    for (size_t i = 0; i < matchInfoPartOrder.size(); ++i) {
        const FeatureView* view = feature(matchInfoPartOrder[i]);
        // A missing feature is saved as view, loop and cel 0.
        record->parts[i] = view ? MatchInfo::Part{view->view, view->loop, view->cel} : MatchInfo::Part{};
    }
    record->resultCount = resultCount;
    // All four slots are copied whatever the count; `restoreResults` reads only the first
    // `resultCount`.
    for (size_t i = 0; i < record->resultViews.size(); ++i) {
        record->resultViews[i] = resultViews[i];
        record->resultPages[i] = resultPages[i];
    }
    record->currentResult = currentResult;
    record->matchHits = matchHits;
}

void MatchTool::dispose() {
    ObjectRun run(this);
    // The screen's own report button goes and the browser's is shown again, but only while
    // `puzzleObjects` exists.
    if (puzzleObjects) {
        if (ReportButton* own = matchReportButton.get()) {
            matchReportButton = nullptr;
            own->dispose();
        }
        if (ReportButton* chrome = reportButton.get()) chrome->show();
    }
    // Only music that is playing is stopped, and the puzzle's saved music resumes when it has a
    // number.
    if (gameMusic && gameMusic->isPlaying()) {
        gameMusic->stop();
        if (currentPuzzle && currentPuzzle->savedMusic) gameMusic->playNumber(currentPuzzle->savedMusic);
    }
    // Both pointers are nulled so that the destructor has nothing left to clear.
    for (Sound** sound : {&toolSound, &secondSound}) {
        if (*sound) (*sound)->dispose();
        *sound = nullptr;
    }
    ToolScreen::dispose();
}

void MatchTool::applyFaceRule() {
    FeatureView* face = feature(FeaturePart::Face);
    if (!face) return;
    // For example, face cel 2 gives detail cel 2 and hair, eyes and beard loop 2, each keeping its
    // own cel.
    if (FeatureView* detail = feature(FeaturePart::Detail)) detail->setCel(face->cel);
    for (FeaturePart part : {FeaturePart::Hair, FeaturePart::Eyes, FeaturePart::Beard})
        setLoopKeepingCel(feature(part), face->cel);
}

void MatchTool::selectedCelChanged() {
    FeatureView* selected = selectedFeature.get();
    if (!selected) return;
    if (selected->part == FeaturePart::Face) applyFaceRule();
    moveKnobToCel();
}

void MatchTool::moveKnobToCel() {
    FeatureView* selected = selectedFeature.get();
    FeatureSlider* slider = featureSlider.get();
    Marker* marker = slider ? slider->knob.get() : nullptr;
    if (!selected || !marker) return;
    marker->knobX = knobPlaceOf(selected->cel, selected->variants);
    marker->setPosition(marker->knobX, marker->knobY);
}

// ---------------------------------------------------------------- the seven ways

MatchTool32::MatchTool32() : MatchTool(MatchWay::Number32) {
    name = "MatchTool32";
    // Each constructor renames the screen after the base constructor and then runs the way's
    // steps.
    build(0);
}

MatchTool32::MatchTool32(FromKat) : MatchTool(MatchWay::FromKat) {
    name = "MatchTool32";
    build(0);
}

// The private tag keeps this path apart from the by-number constructor.
MatchTool32* MatchTool32::fromKat() { return new MatchTool32(FromKat{}); }

MatchTool33::MatchTool33() : MatchTool(MatchWay::Number33) {
    name = "MatchTool33";
    build(0);
}

MatchTool33::MatchTool33(MatchWay screenWay, int slot) : MatchTool(screenWay) {
    name = "MatchTool33";
    build(slot);
}

MatchTool33* MatchTool33::forSubject(int slot) { return new MatchTool33(MatchWay::ForSubject, slot); }

MatchTool38::MatchTool38() : MatchTool(MatchWay::Number38) {
    name = "MatchTool38";
    build(0);
}

MatchTool39::MatchTool39() : MatchTool(MatchWay::Number39) {
    name = "MatchTool39";
    build(0);
}

MatchTool39::MatchTool39(MatchWay screenWay, int picture) : MatchTool(screenWay) {
    name = "MatchTool39";
    build(picture);
}

MatchTool39* MatchTool39::withPicture(int picture) { return new MatchTool39(MatchWay::WithPicture, picture); }

MixStartScript::MixStartScript() { name = "mixstartscript"; }

void MixStartScript::enterState(int) {
    // Only state 0 acts: the sound plays once and the script disposes itself.
    if (state != 0) return;
    if (MatchTool* tool = matchTool.get(); tool && tool->toolSound)
        tool->toolSound->playNumberFor(SOUND_MIX_START, nullptr);
    dispose();
}

// ---------------------------------------------------------------- MatchInfo

MatchInfo::MatchInfo() {
    name = "matchinfo";
    // Joining `puzzleObjects` is what lets `hasPuzzleObject("matchinfo")` find the record.
    if (puzzleObjects) puzzleObjects->addToFront(this);
    matchInfo = this;
}

MatchInfo::~MatchInfo() = default;

void MatchInfo::dispose() {
    if (puzzleObjects) puzzleObjects->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- boot

namespace {

// Unknown numbers give null.
ToolScreen* makeByNumber(int tool) {
    switch (tool) {
    case 32: return new MatchTool32;
    case 33: return new MatchTool33;
    case 38: return new MatchTool38;
    case 39: return new MatchTool39;
    default: return nullptr;
    }
}

// The argument is ignored; the subject comes from the trajectory record.
ToolScreen* makeFromTrajectory(int) { return MatchTool32::fromKat(); }
ToolScreen* makeWithPicture(int picture) { return MatchTool39::withPicture(picture); }

} // namespace

// These defaults match the globals' initial values.
void matchResetGlobals() {
    matchTool = nullptr;
    matchInfo = nullptr;
    hairChoice = 0;
    detailChoice = 1;
    featureSetChoice = 0;
    searchSwitch = 0;
    optionPanel = nullptr;
    std::snprintf(currentTabName, sizeof currentTabName, "%s", "face");
    applyOptionsButton = nullptr;
    matchHits.fill(0);
    featureSlider = nullptr;
    sliderWidth = kSliderWidth;
    matchReportButton = nullptr;
    currentIdWindow = nullptr;
}

void matchBoot() {
    matchResetGlobals();
    registerScreen(ScreenClass::MatchTool, makeByNumber);
    registerScreen(ScreenClass::MatchFromTrajectory, makeFromTrajectory);
    registerScreen(ScreenClass::MatchWithPicture, makeWithPicture);
    // Only the screen-32 report button is registered by kind.
    registerReportButton(ReportKind::Match32, []() -> ReportButton* { return new MatchReportButton32; });
}
