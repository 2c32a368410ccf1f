#pragma once
// What every tool test starts from: the game on the demo data (plus the
// fixtures a test adds with the data builder), a seeded generator, a plain
// test room and a `Web` host with the tool under test in it, driven by
// hover, press, release, click and settle, and read back through the real
// objects.
//
//   ToolHarness t;
//   t.addFixture(addMyFixture);     // before start
//   t.start({11});                  // boots, story flags 11 set, the test room entered
//   t.openTool(41);                 // or t.openLink("PUZZCYPHERPITONE")
//   t.hover("cipherbutton");
//   t.click(120, 100);
//   ASSERT_TRUE(t.settle());
//   EXPECT_TRUE(t.flag(36));
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/harness/harness.h"
#include "tools/mkdata/data_builder.h"

class IntrPuzz;
class Object;
class ToolScreen;

namespace quorvane {

// One mail of the inbox or the archive, every field the kinds have.
struct MailRecord {
    int kind = 0;                 // MAIL_VIDEO, MAIL_TEXT, MAIL_VOICE
    std::string subject;
    std::string movie;            // video
    int sound = 0, picture = 0;   // voice
    int page = 0;                 // text
    int flag = 0;
    int delay = 0;                // ticks
    bool due = false;
    std::string attachmentTitle;  // video with an attached page
    int attachmentPage = 0;
};

class ToolHarness {
public:
    using Fixture = void (*)(mkdata::DataBuilder& builder);
    static constexpr int kTestPicture = 90900;   // the test room's picture

    explicit ToolHarness(const platform::HeadlessOptions& options = {});
    ~ToolHarness();   // the game shuts down, the harness's own folder goes

    // ---- set-up (before start)
    void addFixture(Fixture fixture) { fixtures_.push_back(fixture); }
    // Leaves a part of the demo out where the harness writes the whole data
    // itself (a replacement the shared folder cannot take), so a test that
    // never shows a part need not wait for it.
    void leaveOutDemoPart(Fixture part) { leftOut_.push_back(part); }
    // Writes `with` in place of one part of the demo (a variant of its data).
    void replaceDemoPart(Fixture part, Fixture with) { replaced_.push_back({part, with}); }
    void setSeed(uint32_t seed) { seed_ = seed; }
    // Writes the data, boots the game with its content, enters the test
    // room, then sets the story flags. False (with a test failure) when the
    // game does not start.
    bool start(const std::vector<int>& flags = {});

    // ---- set-up (after start)
    void setFlag(int flag, bool on = true);
    void setPcTool(int index, int value);
    void offerChoice(int list, int entry);
    // The browser host over the test room (no screen).
    bool openHost();
    // A tool by number through the screen factory (a new history entry), or
    // by link name; then one tick. False when nothing was built.
    bool openTool(int number);
    bool openLink(const std::string& linkName);

    // ---- driving
    void ticks(int n) { game_.ticks(n); }
    void hover(int x, int y);
    bool hover(const std::string& objectName);    // the centre of that member
    void press(int x, int y);
    void release(int x, int y);
    void click(int x, int y);
    bool click(const std::string& objectName);
    // Ticks until `done` holds, at most maxTicks; what it says then.
    bool ticksUntil(const std::function<bool()>& done, int maxTicks);
    // Presses at (x, y), runs `ticks` ticks with the button held, releases.
    void hold(int x, int y, int ticks);
    // Presses at (x0, y), moves to (x1, y) with the button held, releases
    // there; one tick after each step.
    void drag(int x0, int x1, int y);
    // Ticks until controls are on and the sprite cursor is back; a test
    // failure (and false) when that takes more than maxTicks.
    bool settle(int maxTicks = 600);

    // ---- reading
    bool flag(int flag) const;
    int pcTool(int index) const;
    IntrPuzz* host() const;
    ToolScreen* screen() const;
    int screenTool() const;        // the tool number the screen registered, -1 none
    Object* member(const std::string& objectName) const;
    std::vector<std::string> texts() const;
    // The sounds started since the last call, in order.
    std::vector<int> soundsStarted();
    std::vector<MailRecord> inbox() const;
    std::vector<MailRecord> archive() const;
    bool inboxHas(const std::string& subject) const;
    bool offered(int list, int entry) const;
    std::vector<int> answers() const;
    std::string room() const;
    int gameOverReason() const;    // -1 unless the game-over room is up
    // The movie frame the sound tool's wave window shows (placeholder movies
    // colour each frame apart); -1 when the window shows no such colour.
    int waveFrame();

    // ---- reports
    // Sets the answers as a sent form would and cues the report button on
    // screen (a tool's own when it shows one, else the browser's).
    void judge(const std::vector<int>& answers);
    // Files a report through the real form: clicks the report button on
    // screen, picks entry answers[i] for the i-th choice list the form
    // shows, then sends it. False (with a test failure) when a step cannot
    // be done.
    bool fileReport(const std::vector<int>& answers);

    Harness& game() { return game_; }

private:
    // Lays the fixtures and replacements over the shared demo in `data`;
    // false when they cannot be laid over it.
    bool writeOverShared(const std::filesystem::path& shared, const std::filesystem::path& data) const;
    // The whole demo with its parts left out or replaced and the fixtures added.
    void writeWhole(const std::filesystem::path& data) const;

    std::filesystem::path folder_;
    std::vector<Fixture> fixtures_;
    std::vector<std::pair<Fixture, Fixture>> replaced_;
    std::vector<Fixture> leftOut_;
    uint32_t seed_ = 1;
    Harness game_;
};

} // namespace quorvane
