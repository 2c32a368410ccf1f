#pragma once
// The play area: rooms, screens and movies are drawn into 512 by 480 pixels
// centred on the screen. Its own small header, so every engine library, the
// game and the tools take the size from here without reaching up into the
// shell's entry.
#include "platform/env_settings.h"

constexpr int APP_PLAY_WIDTH = 512;
constexpr int APP_PLAY_HEIGHT = 480;

// The smallest screen the settings accept is the play area itself.
static_assert(APP_PLAY_WIDTH == platform::SCREEN_MIN_WIDTH && APP_PLAY_HEIGHT == platform::SCREEN_MIN_HEIGHT);

struct PlayOrigin {
    int x;
    int y;
};

// Where the play area's top-left pixel stands on a screen of this size.
constexpr PlayOrigin appCentredPlayOrigin(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - APP_PLAY_WIDTH / 2, screenHeight / 2 - APP_PLAY_HEIGHT / 2};
}
