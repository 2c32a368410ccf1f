#pragma once
// The headless backend: the whole platform without a window, sound card or
// real time, for tests and scripted runs. The harness drives it: it fills
// the event queue, moves the clock and answers the boxes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fake_movies.h"
#include "platform/fonts.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_parts.h"
#include "platform/env_settings.h"
#include "platform/host/host_files.h"
#include "platform/platform.h"
#include "platform/stderr_log.h"

namespace platform {

// The DejaVu files kept with the tests (tests/data/fonts).
const char* pinnedFontFolder();

struct HeadlessOptions {
    int screenWidth = 640, screenHeight = 480, depthBits = 16;
    uint32_t memoryMB = 16;
    // The folder of the DejaVu files text is drawn with. The kept copies
    // unless told otherwise, so whatever runs headless (every test, fuzzer
    // and benchmark) draws the same pixels on any machine, whatever fonts it
    // has; empty: the faces fontconfig finds, as the window does.
    std::string fontFolder = pinnedFontFolder();
};

// Runs without real time: each pass moves the virtual clock on to the next
// pass's time as the harness spreads passes (PassSpread), so a run of N
// ticks takes the passes it would take in a window, only without the
// waiting.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(HeadlessClock& clock) : clock_(clock) {}
    uint32_t milliseconds() override { return clock_.milliseconds(); }
    void pacePass() override;

    // Starts the spread again at this rate (1..1000 passes a second).
    void setPassRate(long passRate);

private:
    HeadlessClock& clock_;
    PassSpread spread_{PASS_RATE_DEFAULT};
    // The passes of the tick under way, and how many of them have run; the
    // first pass stands at the end of a tick, at the clock's start.
    long tickPasses_ = 1;
    long tickPassesRun_ = 1;
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(const HeadlessOptions& options = {});
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // The parts gathered for the engine; valid as long as this object lives.
    Platform& platform() { return platform_; }

    HeadlessClock& clock() { return clock_; }
    HeadlessDisplay& display() { return display_; }
    HeadlessEvents& events() { return events_; }
    HeadlessDialogs& dialogs() { return dialogs_; }
    HeadlessSettings& settings() { return settings_; }
    HeadlessProcesses& processes() { return processes_; }
    HeadlessLog& log() { return log_; }
    HeadlessMachine& machine() { return machine_; }
    HeadlessAudio& audio() { return audio_; }
    HostFiles& files() { return files_; }   // real files, mapped by these settings
    // Movies: in-memory fakes, then the data's files through the reader the
    // owner gives them (FakeMovieSources::readFilesWith), unless another
    // source is put in place; the caller keeps that one alive.
    FakeMovieSources& movies() { return movies_; }
    void setMovieSources(MovieSources* sources) { platform_.movies = sources ? sources : &movies_; }

    // The program's own headless run: its passes step the clock at the pass
    // rate of its settings (QUORVANE_PASS_RATE, set before this call), spread
    // as the harness spreads them (SteppingClock); its window starts active,
    // as no desktop activates it, and its log and every box go to standard
    // error. Harnesses that move the clock themselves do not call it.
    void runAsProgram();

private:
    HeadlessClock clock_;
    SteppingClock steppingClock_{clock_};
    HeadlessDisplay display_;
    HeadlessEvents events_;
    HeadlessDialogs dialogs_;
    HeadlessSettings settings_;
    HeadlessMachine machine_;
    HeadlessProcesses processes_;
    HeadlessLog log_;
    StderrLog stderrLog_;
    HeadlessAudio audio_{clock_, [this](uint32_t ms) { clock_.advance(ms); }};
    HostFiles files_{settings_, std::string()};
    FakeMovieSources movies_;
    std::unique_ptr<Fonts> fonts_;
    Platform platform_;
};

} // namespace platform
