#pragma once
// The headless harness: the real engine and game on the headless backend,
// driven pass by pass. Tests and the scenario runner use it to boot the
// game, move the virtual clock, inject input in play-area coordinates,
// answer boxes and read back what the game shows.
//
//   quorvane::Harness h;
//   h.settings().set("QUORVANE_SEED", "1");   // before boot
//   ASSERT_EQ(h.boot(), 0);                   // engine + game, window activated
//   h.ticks(60);                              // about one second: 115 passes
//   h.click(100, 200);
//   EXPECT_EQ(h.roomName(), "Rm60500");
//   EXPECT_EQ(h.quit(), 0);                   // or let the destructor shut down
#include <cstdint>
#include <string>
#include <vector>

#include "dvelt/shell/playarea.h"
#include "platform/dialogs.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/headless/headless_platform.h"

namespace quorvane {

class Harness {
public:
    static constexpr uint32_t kTickMs = platform::PassSpread::kTickMs;

    // Text is drawn with the DejaVu copies kept with the tests unless the
    // options name other faces (HeadlessOptions::fontFolder).
    explicit Harness(const platform::HeadlessOptions& options = {});
    ~Harness();   // shuts engine and game down if still running
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    platform::HeadlessPlatform& headless() { return hp_; }
    platform::HeadlessSettings& settings() { return hp_.settings(); }

    // Builds the game objects, hands the engine the game's entries, runs
    // appBoot and activates the window (one pass). Returns appBoot's result:
    // 0 running, else the exit value it refused with.
    int boot();
    // With true (before boot) the content boots too (the real rooms, which
    // need the game's data); without, the framework's stand-ins stay, as
    // tests of the framework alone want.
    void setBootAreas(bool on) { bootAreas_ = on; }
    bool running() const { return booted_ && !finished_; }

    // One main-loop pass without moving the clock; false once the loop ended.
    bool pass();
    // n ticks of 16 ms at the program's pace: the main loop makes
    // QUORVANE_PASS_RATE passes a second (read at boot, 120 unless set, as
    // the program's own loop), so at 120 a tick holds one or two passes, 48
    // every 25 ticks. A tick's passes share it evenly, each moving the
    // virtual clock on to its own time, and the last one ends the tick, so
    // whatever counts passes (script cycles, the movie and sound services)
    // and whatever counts time (ticks, seconds) keep the pace they keep in
    // the window. A test that wants another rate sets QUORVANE_PASS_RATE
    // before boot; below 63 some ticks hold no pass. Returns the ticks run
    // (fewer when the loop ends).
    int ticks(int n);
    // Passes (clock still) until every queued message has been taken.
    void drain();
    // The share of a pass (thousandths) the next tick starts with. It comes
    // back to kFirstPassCredit every round of ticks (25 at 120 a second), so
    // two runs standing on it with the same pass count make their passes on
    // the same ticks.
    long passCredit() const { return spread_.credit(); }
    static constexpr long kFirstPassCredit = platform::PassSpread::kFirstCredit;

    // Input, in play-area coordinates; each is delivered (drained) at once.
    void move(int x, int y);
    void click(int x, int y);            // left down, left up
    void rightClick(int x, int y);       // right down, right up
    void middleClick(int x, int y);      // middle down, middle up
    void mouse(platform::MsgKind kind, int x, int y);
    void key(uint32_t vkey, bool shift = false, bool control = false);
    void activate(bool active);
    // The window loses the focus (another window clicked, the window
    // minimised), `ms` of the virtual clock pass with the loop running
    // inactive, and the window is activated again.
    void away(uint32_t ms);
    void closeWindow();                  // the title bar's close button

    // Scripted answers for the next boxes and system dialogs.
    void answerBox(platform::BoxAnswer answer) { hp_.dialogs().queueAnswer(answer); }
    void answerSystemDialog(int button) { hp_.dialogs().queueSystemDialog(button); }
    // The next box or dialog (system dialog, file dialog, volume panel)
    // stays up `ms` of the virtual clock before it takes its answer, as a
    // player who reads it a while: the clock moves on while it is up.
    void holdNextBox(uint32_t ms) { hp_.dialogs().holdNext(ms); }
    const std::vector<platform::RecordedBox>& boxes() { return hp_.dialogs().boxes(); }
    std::vector<std::string> boxTexts();
    void clearBoxes() { hp_.dialogs().clear(); }

    // What the game shows.
    std::string roomName() const;        // empty when no room is up
    int inputMode() const;
    uint32_t gameTime() const;           // gameClock, ticks
    uint16_t pixel(int x, int y);        // play-area pixel (555)
    std::vector<uint16_t> playArea();    // 512 x 480 pixels, row by row
    int originX() const;                 // play-area origin on the screen
    int originY() const;

    // Requests a quit and runs passes until the loop ends, then shuts the
    // engine and the game down. Returns the exit value.
    int quit();

private:
    void shutdown();

    platform::HeadlessPlatform hp_;
    // The data's movie files, played as the window plays them; made-up
    // movies a test adds come first.
    platform::FfmpegMovieSources movieFiles_;
    bool booted_ = false;
    bool bootAreas_ = false;
    bool finished_ = false;
    bool shutDown_ = false;
    int exitValue_ = 0;
    platform::PassSpread spread_{platform::PASS_RATE_DEFAULT};   // its rate read at boot
};

} // namespace quorvane
