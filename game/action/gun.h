#pragma once
// The player's gun: it follows the pointer, fires while a fight runs, shows
// its clip and spare magazines, and reloads.
#include <cstdint>

#include "game/framework/views/view.h"

namespace action {

class Gun : public View {
public:
    Gun();
    ~Gun() override;
    void doit() override;                       // the barrel follows the pointer
    int onEvent(EventRecord* event) override;   // a left click fires; never taken
    void dispose() override;

    // Shows the clip for the current shots (hidden when none).
    void showClip();

    std::string gunName = "gun";
    View* clip = nullptr;
    View* mags = nullptr;
    int32_t shots = 16;
    int32_t spareMags = 2;
    int32_t empty = 0;
};

Gun* currentShootGun();

}  // namespace action
