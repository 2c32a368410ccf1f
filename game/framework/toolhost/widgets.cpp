/*
 * Implements the tool-screen controls declared alongside. A Slider builds a Marker as its knob at
 * init and divides its width into six steps. While the slider is dragged, it moves the knob to the
 * pointer's x and turns that x into value. HintFeature sets up a Print at the fixed hint position
 * but does not draw it; its onEvent draws the Print when the pointer enters the rectangle and
 * erases it when the pointer leaves. The IntrPuzz classes list themselves in puzzleObjects rather
 * than currentPuzzle, and each hint's dispose leaves the same list its setRect joined.
 */
#include "game/framework/toolhost/widgets.h"

#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/views/print.h"

namespace {

constexpr int kSliderValues = 6;

} // namespace

// ---------------------------------------------------------------- Marker

Marker::Marker() = default;

// View, loop and cel are set before ScreenView::init, so they are in place when the base init
// runs.
void Marker::init(int newX, int newY, int newView, int newLoop) {
    view = newView;
    loop = newLoop;
    cel = 0;
    ScreenView::init(newX, newY);
}

// ---------------------------------------------------------------- Slider

Slider::Slider() {
    name = "Slider";
    flags = 1;
}

// Example: width 60 gives step 10, so value runs from 0 to 5 across the bar; width 4 gives step 1,
// and value then counts pixels. The knob starts at the top-left corner and keeps knobY for every
// later move. Always returns 1.
int Slider::init(int x, int y, int width, int height, int newKnobView, int knobLoop) {
    knobView = newKnobView;
    auto* marker = new Marker;
    marker->init(x, y, newKnobView, knobLoop);
    marker->knobX = x;
    marker->knobY = y;
    knob = marker;
    // A slider narrower than six pixels still steps by one.
    step = width >= kSliderValues ? width / kSliderValues : 1;
    setRect(x, y, width, height);
    return 1;
}

int Slider::onEvent(EventRecord* event) {
    // A left-button release anywhere ends the drag, so this check comes before the containment
    // test that returns early.
    if (eventType == EVENT_LEFT_UP) dragging = 0;
    if (!screenControlsOn() || !containsEvent(event)) return 0;
    if (eventType == EVENT_LEFT_DOWN) dragging = 1;
    // Only horizontal motion counts, because knobY stays as set at init. Example: left 100, step
    // 10 and the pointer at x 137 give value 3.
    if (dragging) {
        if (Marker* marker = knob.get()) {
            marker->knobX = event->x;
            marker->setPosition(marker->knobX, marker->knobY);
            value = (marker->knobX - left) / step;
        } else {
            value = (event->x - left) / step;
        }
    }
    return 1;
}

void Slider::dispose() {
    // knob is cleared before the marker is disposed, so the slider no longer refers to it.
    if (Marker* marker = knob.get()) {
        knob = nullptr;
        marker->dispose();
    }
    ScreenHotspot::dispose();
}

// ---------------------------------------------------------------- HintFeature

HintFeature::HintFeature(const char* text, int) {
    // A null text gives an empty hint, and longer text is cut to MAX_HINT_TEXT characters. hasText
    // is set either way, so redraw works. The Print is only configured here; onEvent draws it.
    hintText = text ? std::string(text).substr(0, MAX_HINT_TEXT) : std::string();
    hintPrint = new Print;
    hintPrint->x = HINT_X;
    hintPrint->y = HINT_Y;
    hintPrint->height = HINT_HEIGHT;
    hintPrint->colour = HINT_COLOUR;
    hintPrint->text = hintText;
    hintPrint->hasText = true;
}

HintFeature::HintFeature(int x, int y, int width, int height, const char* text) : HintFeature(text, 0) {
    setRect(x, y, width, height);
}

HintFeature::~HintFeature() { objClear(hintPrint); }

void HintFeature::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    right = x + width - 1;
    bottom = y + height - 1;
    // The hint joins currentPuzzle, not features.
    if (currentPuzzle) currentPuzzle->add(this);
}

int HintFeature::onEvent(EventRecord*) {
    // Uses the pointer's current position, not the event's, so any event passed in can update the
    // hint. shown limits redraw and erase to one call per entry and one per exit.
    const bool over = containsPoint(mouseX, mouseY) != 0;
    if (over && !shown) {
        shown = 1;
        if (hintPrint) hintPrint->redraw();
    } else if (!over && shown) {
        shown = 0;
        if (hintPrint) hintPrint->erase();
    }
    return 0;
}

void HintFeature::dispose() {
    // Goes straight to Object::dispose rather than Feature::dispose, because the hint leaves
    // currentPuzzle, the list its setRect joined, instead of features.
    if (record) addVerb(0);
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

IntrPuzzHintFeature::IntrPuzzHintFeature(int x, int y, int width, int height, const char* text)
    : HintFeature(text, 0) {
    setRect(x, y, width, height);
}

void IntrPuzzHintFeature::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    right = x + width - 1;
    bottom = y + height - 1;
    // Same inclusive rectangle as HintFeature::setRect, but the list joined is puzzleObjects.
    if (puzzleObjects) puzzleObjects->add(this);
}

void IntrPuzzHintFeature::dispose() {
    if (record) addVerb(0);
    if (puzzleObjects) puzzleObjects->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- kept buttons and views

IntrPuzzButton::IntrPuzzButton() = default;

void IntrPuzzButton::join() {
    if (puzzleObjects) puzzleObjects->addToFront(this);
}

void IntrPuzzButton::action() {}

int IntrPuzzButton::onEvent(EventRecord* event) {
    // Ignored when the cel is beyond BUTTON_PRESSED or flag bit 1 is set.
    if (cel > BUTTON_PRESSED || (flags & 1u)) return 0;
    if (!containsEvent(event)) {
        // With the pointer outside, a pressed button goes back to its up cel and the event goes
        // on.
        if (cel == BUTTON_PRESSED) setCel(BUTTON_UP);
        return 0;
    }
    // action runs only on BUTTON_RELEASED; any answer other than BUTTON_IGNORED claims the event.
    const ButtonAnswer answer = buttonPressOver(*this);
    if (answer == BUTTON_RELEASED) action();
    return answer != BUTTON_IGNORED ? 1 : 0;
}

IntrPuzzView::IntrPuzzView() = default;

void IntrPuzzView::join() {
    if (puzzleObjects) puzzleObjects->addToFront(this);
}

// ---------------------------------------------------------------- ScreenTextFeature

ScreenTextFeature::ScreenTextFeature() = default;

void ScreenTextFeature::dispose() {
    if (record) addVerb(0);
    // label is cleared before its Print is disposed. Like the hints, the feature then leaves
    // currentPuzzle and calls Object::dispose, skipping TextFeature's and Feature's dispose.
    if (Print* old = label) {
        label = nullptr;
        old->dispose();
    }
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}
