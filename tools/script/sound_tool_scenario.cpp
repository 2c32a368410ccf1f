// The sound-analysis tool's scenario expectation:
//
//   expect wave N        the tool's wave window shows frame N of its recording
//                        (the demo's recordings colour every frame apart)
#include <string>

#include "platform/fake_movies.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

constexpr int kWaveCentreX = 78 + 416 / 2, kWaveCentreY = 80 + 96 / 2;
constexpr int kColouredFrames = 16384;

bool expectWave(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    long frame = 0;
    if (!scenarioInt(args, frame) || frame < 0 || frame >= kColouredFrames) {
        found = "expect wave needs a frame 0-16383";
        return false;
    }
    wanted = "wave " + std::to_string(frame);
    const uint16_t colour = game.pixel(kWaveCentreX, kWaveCentreY);
    found = "no wave frame";
    for (int k = 0; k < kColouredFrames; ++k)
        if (platform::fakeMovieColour(k) == colour) {
            found = "wave " + std::to_string(k);
            break;
        }
    return true;
}

} // namespace

void registerSoundToolScenario(ScenarioTable& table) { table.addExpectation("wave", expectWave); }

} // namespace quorvane
