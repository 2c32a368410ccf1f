#pragma once
// The sound scenarios' room "RmTestSound" (picture, sound and song from the
// demo data) and the expectations on sounds ("sound N playing|stopped")
// and music ("music N|none"). The room reports
// through story flags 750-751.
constexpr int TEST_FLAG_SOUND_CUED = 750;   // the sound's end cued its client
constexpr int TEST_FLAG_MUSIC_CUED = 751;   // stopping the song cued gameMusic's client

// Feature rectangles of "RmTestSound" (x, y, width, height).
struct SoundRect {
    int x, y, width, height;
};
constexpr SoundRect TEST_SOUND_SPEAKER{40, 60, 120, 100};   // verb 1: plays sound 7201
constexpr SoundRect TEST_SOUND_RADIO{300, 60, 120, 100};    // verb 1: plays song 7202 on gameMusic, or stops it

void registerSoundTestRooms();
