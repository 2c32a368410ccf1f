#pragma once
// Prepared controls of the tool screens: a slider with a movable knob, hint
// areas that print a line of help at the bottom of the screen while the
// pointer rests on them, buttons and pictures kept on the host while its
// screens change (they live in `puzzleObjects`), and labelled text areas.
#include <cstdint>
#include <string>

#include "game/framework/objects/object.h"
#include "game/framework/toolhost/screen_objects.h"

class Print;

// A slider's knob.
class Marker : public ScreenView {
public:
    Marker();
    // View and loop, cel 0, drawn at (x, y) in the host's front.
    virtual void init(int newX, int newY, int newView, int newLoop);
    using ScreenView::init;

    std::string markerName = "Marker";
    int32_t knobX = 0, knobY = 0;
};

class Slider : public ScreenHotspot {
public:
    Slider();
    // The knob at (x, y); `step` = w / 6 pixels per value.
    int init(int x, int y, int width, int height, int knobView, int knobLoop);
    using ScreenHotspot::init;
    // A press on the slider starts a drag; while the button is held on it
    // the knob follows the pointer and `value` follows the knob. A release
    // anywhere ends the drag.
    int onEvent(EventRecord* event) override;
    void dispose() override;   // the knob goes too

    int32_t step = 1;
    int32_t value = 0;
    ObjectRef<Marker> knob;
    int32_t dragging = 0;
    int32_t knobView = 0;
};

class HintFeature : public Feature {
public:
    HintFeature(int x, int y, int width, int height, const char* text);
    ~HintFeature() override;   // the hint's Print goes first

    // Shows the hint while the pointer is in the rectangle (edges included)
    // and erases it when it leaves; always 0, so the event goes on.
    int onEvent(EventRecord* event) override;
    void dispose() override;
    // Rectangle x, y, x+w-1, y+h-1; joins the end of the host.
    void setRect(int x, int y, int width, int height) override;
    virtual void disable() { flags |= 1u; }
    virtual void enable() { flags &= ~1u; }

    int32_t shown = 0;
    std::string hintText;   // up to MAX_HINT_TEXT characters
    Print* hintPrint = nullptr;

protected:
    // Builds the hint without placing it (subclasses place it themselves).
    HintFeature(const char* text, int);
};

// A hint kept in `puzzleObjects`, so it survives screen changes.
class IntrPuzzHintFeature : public HintFeature {
public:
    IntrPuzzHintFeature(int x, int y, int width, int height, const char* text);
    void dispose() override;
    void setRect(int x, int y, int width, int height) override;   // joins the end of puzzleObjects
};

// A button kept in `puzzleObjects` (the browser's frame and report buttons).
// A hidden one keeps its pressed cel.
class IntrPuzzButton : public ScreenView {
public:
    IntrPuzzButton();
    int onEvent(EventRecord* event) override;
    virtual void action();

protected:
    void join() override;   // the front of puzzleObjects
};

// A picture kept in `puzzleObjects`.
class IntrPuzzView : public ScreenView {
public:
    IntrPuzzView();

protected:
    void join() override;
};

// A labelled text area of a screen; subclasses place and register it.
class ScreenTextFeature : public TextFeature {
public:
    ScreenTextFeature();
    void dispose() override;   // the label goes, then it leaves the host
};

// Where every hint prints.
constexpr int HINT_X = 23, HINT_Y = 383, HINT_HEIGHT = 14;
constexpr uint32_t HINT_COLOUR = 255;
constexpr size_t MAX_HINT_TEXT = 255;
