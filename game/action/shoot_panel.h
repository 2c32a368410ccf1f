#pragma once
// The objects of a cell's panel strip and backdrop. All are members of the
// cast and go with the room.
#include "game/action/shoot_state.h"
#include "game/framework/views/feature.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/views/view.h"

namespace action {

// Blinks a marker: cel 0, cel 1, every 15 ticks.
class PulseScript : public Script {
public:
    PulseScript() { name = "pulsescript"; }
    void enterState(int previous) override;
};

View* makeBlinkingView(const char* className, int view, int loop, MapPoint at, int priority);

// Where the strip's switch and its animation stand, beside the mini-map.
inline constexpr MapPoint PANEL_SWITCH_AT{335, 389};
inline constexpr MapPoint PANEL_ANIMATION_AT{330, 388};

class AlertLight : public View {
public:
    AlertLight();
};

class PanelSwitch : public View {
public:
    PanelSwitch();
    int actOnVerb(int verb) override;   // a click, with any verb, steps the switch
};

class CursorTrap : public Feature {
public:
    CursorTrap();
    void highlight() override;   // the Windows arrow over the strip
    int armed = 0;
};

class PanelAnimation : public Prop {
public:
    PanelAnimation();
    ~PanelAnimation() override;
    void cue() override;   // the loop starts over
    void doit() override;  // gives the sprite cursor back once the pointer leaves the strip
    CursorTrap* trap = nullptr;
};

class Gunman : public Prop {
public:
    explicit Gunman(int gunmanView);
    ~Gunman() override;
    int onEvent(EventRecord* event) override;   // a left click inside marks it hit
    void dispose() override;
    int hit = 0;
    Sound* deathSound = nullptr;
    Sound* spareSound = nullptr;
};

// Paints the backdrop (and in the clocked grids the life gauge) into the
// room picture.
void paintBackdrop(int backdropView);

}  // namespace action
