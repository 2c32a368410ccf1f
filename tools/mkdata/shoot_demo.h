#pragma once
// The shooting sequences' shared views (gun, clip, magazines, gauge, panel,
// markers, arrows) and two test gunmen, so a sequence runs on made-up data.
#include <span>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int SHOOT_GUNMAN_FOUR_LOOPS = 95990;   // appear, shoot, leave, fall
constexpr int SHOOT_GUNMAN_THREE_LOOPS = 95991;  // appear, leave, fall
constexpr int SHOOT_BACKDROP = 95992;
// Every cel of both gunmen covers this box of the play area (the cels carry
// their own placement; the gunman stands at 0,0).
constexpr int SHOOT_GUNMAN_LEFT = 200, SHOOT_GUNMAN_TOP = 150, SHOOT_GUNMAN_W = 40, SHOOT_GUNMAN_H = 80;
// The ground of a gunman's cels as his shot goes off (red; no other cel of
// his is drawn in it).
constexpr uint16_t SHOOT_GUNMAN_SHOT_COLOUR = 0x7C00;

// What a run names, so that every gunman can appear, shoot and fall and every
// wait on a sound has a length: views with their loops and cels, sounds with
// their length.
struct ShootDemoView {
    int number;
    int loops;
    int cels;
    int width = 24, height = 24;   // of each cel, where the kind does not fix it
};
struct ShootDemoSound {
    int number;
    int milliseconds;
};
std::span<const ShootDemoView> shootDemoViews();
std::span<const ShootDemoSound> shootDemoSounds();
bool shootDemoHasView(int number);
bool shootDemoHasSound(int number);

void addShootDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
