#pragma once
// An engine with digital sound and music on the headless sound card, over a
// loose data folder written by the test-data builder:
//   sound 1: 100 ms of 22050 Hz 16-bit mono; sound 2: its data tag lies too far
//   from the header; sound 3: a header that claims more data than there is;
//   stream 10: 10.5 buffers of data with a chunk before and after the data;
//   stream 11: 100 ms of data after a chunk before it (for the loop point);
//   song 5: two quarter notes at 120 bpm (one second).
#include <thread>
#include <vector>

#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "tests/dvelt/res_fixture.h"

class SoundEngineTest : public ResEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the data folder and starts resources, sound and music.
    void start(bool withMusic = true);
    // One main-loop sound step at virtual time ms.
    void serviceAt(uint32_t ms);
    platform::HeadlessAudio& audio() { return hp_.audio(); }

    static void record(int channel);
    static std::vector<int> calls;
    static std::vector<std::thread::id> threads;
    bool started_ = false;
};
