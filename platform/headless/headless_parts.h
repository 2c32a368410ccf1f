#pragma once
// The parts of the headless backend. Each does the real work where it can
// (the display keeps real pixels, the event queue behaves like a window's)
// and records what the engine asked of it, so tests can check it afterwards.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/machine.h"
#include "platform/processes.h"
#include "platform/settings.h"

namespace platform {

// A virtual millisecond clock: it moves only when the harness moves it.
class HeadlessClock final : public Clock {
public:
    uint32_t milliseconds() override { return now_; }
    void pacePass() override { ++passes_; }

    void set(uint32_t ms) { now_ = ms; }
    void advance(uint32_t ms) { now_ += ms; }   // wraps like the real timer
    uint64_t pacedPasses() const { return passes_; }

private:
    uint32_t now_ = 0;
    uint64_t passes_ = 0;
};

// The window's pace on a virtual clock, for the harness and the program's
// headless run alike: ticks of 16 ms, each holding the passes the pass rate
// gives it, the fraction carried from tick to tick in thousandths so the
// rate holds on average (at 120 a second 1.92 a tick, 48 passes every 25
// ticks: two ticks in 25 take one pass, the rest two). A tick's passes share
// it evenly and its last one ends it.
class PassSpread {
public:
    static constexpr uint32_t kTickMs = 16;
    // The share of a pass (thousandths) the first tick starts with; it comes
    // back every round of ticks (25 at 120 a second).
    static constexpr long kFirstCredit = 500;

    explicit PassSpread(long passRate) : rate_(passRate) {}
    // The passes of the next tick.
    long nextTick() {
        credit_ += static_cast<long>(kTickMs) * rate_;
        const long passes = credit_ / 1000;
        credit_ %= 1000;
        return passes;
    }
    // When pass k (1..passes) of a tick of `passes` runs, from the tick's start.
    static uint32_t passAt(long k, long passes) { return static_cast<uint32_t>(kTickMs * k / passes); }
    long credit() const { return credit_; }

private:
    long rate_;
    long credit_ = kFirstCredit;
};

// An in-memory 555 framebuffer of the chosen size.
class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay(int width, int height, int depthBits);

    int width() const override { return width_; }
    int height() const override { return height_; }
    int depthBits() const override { return depthBits_; }
    bool open(const char* title) override;
    uint16_t* pixels() override { return pixels_.data(); }
    int pitchPixels() const override { return width_; }
    void present(const ScreenRect* rects, int count) override;
    void setSystemCursor(SystemCursor cursor) override { cursor_ = cursor; }
    void warpPointer(int x, int y) override;

    // Test controls and records.
    void setDepthBits(int bits) { depthBits_ = bits; }
    void setOpenFails(bool fails) { openFails_ = fails; }
    bool isOpen() const { return open_; }
    const std::string& title() const { return title_; }
    int presentCalls() const { return presentCalls_; }
    const std::vector<ScreenRect>& presented() const { return presented_; }
    void clearPresented() { presented_.clear(); presentCalls_ = 0; }
    SystemCursor systemCursor() const { return cursor_; }
    int warpX() const { return warpX_; }
    int warpY() const { return warpY_; }
    uint16_t pixel(int x, int y) const;

private:
    int width_, height_, depthBits_;
    std::vector<uint16_t> pixels_;
    bool open_ = false;
    bool openFails_ = false;
    std::string title_;
    int presentCalls_ = 0;
    std::vector<ScreenRect> presented_;
    SystemCursor cursor_ = SystemCursor::Arrow;
    int warpX_ = 0, warpY_ = 0;
};

// A first-in first-out message queue. The window starts inactive: nothing
// arrives until the harness pushes an activation, as Windows would send one.
class HeadlessEvents final : public Events {
public:
    bool poll(Message& out) override;
    void post(const Message& msg) override;
    void discardRange(MsgKind first, MsgKind last) override;

    void push(const Message& msg) { post(msg); }
    size_t pending() const { return queue_.size(); }
    const std::deque<Message>& queue() const { return queue_; }
    // Every message handed out by poll, in order.
    const std::vector<Message>& taken() const { return taken_; }
    int takenCount(MsgKind kind) const;

private:
    std::deque<Message> queue_;
    std::vector<Message> taken_;
};

struct RecordedBox {
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::Information;
    BoxButtons buttons = BoxButtons::Ok;
    bool expected = false;   // it took an answer the test queued, or the test named it
};

// Told, when the dialogs go, of the boxes nobody expected: shown, not
// answered from the queue, not named by expectBoxes, and never looked at
// through boxes() or clear().
// The test binaries set it so that such a box fails the test; unset, it
// passes unnoticed.
using UnexpectedBoxesReport = void (*)(const std::vector<RecordedBox>& boxes);
inline UnexpectedBoxesReport unexpectedBoxesReport = nullptr;

// Records every box and system dialog; answers from scripted queues.
class HeadlessDialogs final : public Dialogs {
public:
    HeadlessDialogs() = default;
    ~HeadlessDialogs() override;
    HeadlessDialogs(const HeadlessDialogs&) = delete;
    HeadlessDialogs& operator=(const HeadlessDialogs&) = delete;

    BoxAnswer messageBox(const std::string& caption, const std::string& text,
                         BoxIcon icon, BoxButtons buttons) override;
    void beep() override { ++beeps_; }
    int systemDialog(const SystemDialogRequest& request) override;
    std::string openFileDialog(const std::string& extension) override { return fileAnswer(false, extension); }
    std::string saveFileDialog(const std::string& extension) override { return fileAnswer(true, extension); }
    // The panel opens at the levels given (recorded); a queued answer is
    // set as the player's sliders would set it, else nothing changes.
    VolumeLevels volumePanel(const VolumeLevels& start,
                             const std::function<void(const VolumeLevels&)>& changed) override;
    void queueVolume(const VolumeLevels& levels) { volumeAnswers_.push_back(levels); }
    const std::vector<VolumeLevels>& volumePanels() const { return volumeRequests_; }

    // Answers used in order; with an empty queue a box answers Ok (or Yes
    // for a Yes/No box) and the system dialog answers SYSDLG_CANCEL.
    void queueAnswer(BoxAnswer answer) { boxAnswers_.push_back(answer); }
    void queueSystemDialog(int button) { systemAnswers_.push_back(button); }
    // File dialogs take these answers in order; with none queued they cancel.
    // A path is handed to the game as it is; a typed name goes into the
    // saved-game chooser over the save folder as the player types it there,
    // then OK is pressed, and once more when the chooser stays open (as the
    // player does to replace a saved game); still open, it is cancelled.
    void queueFileName(const std::string& path) { fileAnswers_.push_back({path, false}); }
    void queueTypedName(const std::string& name) { fileAnswers_.push_back({name, true}); }
    // Where typed names look for the save folder and its saved games.
    void listSavesWith(Files* files) { files_ = files; }
    // The chooser's status line after each typed name's first OK (empty when
    // the chooser closed there) since the last call, in order.
    std::vector<std::string> takeChooserStatuses() { return std::exchange(chooserStatuses_, {}); }
    // The next box, system dialog, file dialog or volume panel (whichever
    // comes first) stays up `ms` milliseconds before it answers: the clock
    // given to useClock moves on by that much while it is up, as the real
    // timer runs on while a player reads a box. Holds are taken in order.
    void holdNext(uint32_t ms) { holds_.push_back(ms); }
    void useClock(HeadlessClock* clock) { clock_ = clock; }
    // Answers queued and not taken yet: boxes, system dialogs, file dialogs.
    size_t queuedBoxAnswers() const { return boxAnswers_.size(); }
    size_t queuedSystemDialogAnswers() const { return systemAnswers_.size(); }
    size_t queuedFileNames() const { return fileAnswers_.size(); }
    size_t queuedHolds() const { return holds_.size(); }
    // Forgets answers queued and never taken.
    void dropQueuedAnswers() {
        boxAnswers_.clear();
        systemAnswers_.clear();
        fileAnswers_.clear();
        volumeAnswers_.clear();
        holds_.clear();
    }
    struct FileDialogRequest { bool save; std::string extension; };
    const std::vector<FileDialogRequest>& fileDialogs() const { return fileRequests_; }

    // Every box so far. Reading them counts as looking at them: a test that
    // reads the boxes has checked what it expected.
    const std::vector<RecordedBox>& boxes() const {
        looked_ = boxes_.size();
        return boxes_;
    }
    // The boxes shown since they were last looked at that nobody expected;
    // reading them does not count as looking.
    std::vector<RecordedBox> unexpectedBoxes() const;
    // Marks the boxes shown so far whose text begins with textStart as
    // expected, leaving the others to be looked at.
    void expectBoxes(const std::string& textStart);
    const std::vector<SystemDialogRequest>& systemDialogs() const { return requests_; }
    int beeps() const { return beeps_; }
    void clear() {
        boxes_.clear();
        requests_.clear();
        chooserStatuses_.clear();
        beeps_ = 0;
        looked_ = 0;
    }
    // Every box also goes to that log (the program's own headless run: its
    // standard error); null: to none.
    void logTo(Log* log) { log_ = log; }

private:
    void stayUp();

    std::deque<BoxAnswer> boxAnswers_;
    std::deque<uint32_t> holds_;
    HeadlessClock* clock_ = nullptr;
    std::deque<int> systemAnswers_;
    struct FileAnswer { std::string text; bool typed; };
    std::deque<FileAnswer> fileAnswers_;
    Files* files_ = nullptr;
    std::vector<std::string> chooserStatuses_;
    std::deque<VolumeLevels> volumeAnswers_;
    std::vector<VolumeLevels> volumeRequests_;
    std::vector<FileDialogRequest> fileRequests_;
    std::string fileAnswer(bool save, const std::string& extension);
    std::string typedAnswer(bool save, const std::string& extension, const std::string& name);
    std::vector<RecordedBox> boxes_;
    mutable size_t looked_ = 0;
    std::vector<SystemDialogRequest> requests_;
    int beeps_ = 0;
    Log* log_ = nullptr;
};

// Settings from a map the test fills; nothing from the real environment.
class HeadlessSettings final : public Settings {
public:
    std::optional<std::string> get(std::string_view name) const override;
    void set(const std::string& name, const std::string& value) { values_[name] = value; }
    void unset(const std::string& name) { values_.erase(name); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

class HeadlessMachine final : public Machine {
public:
    explicit HeadlessMachine(uint32_t memoryMB) : bytes_(memoryMB * 1024u * 1024u) {}
    uint32_t physicalMemoryBytes() const override { return bytes_; }
    bool slowProcessor() const override { return false; }
    void setPhysicalMemoryBytes(uint32_t bytes) { bytes_ = bytes; }

private:
    uint32_t bytes_;
};

struct ProcessStart {
    std::string path;
    std::vector<std::string> args;
    std::string folder;   // the child's working folder; empty: ours
};

// Records start requests; nothing is ever run.
class HeadlessProcesses final : public Processes {
public:
    using Processes::start;
    bool start(const std::string& absolutePath, const std::vector<std::string>& args,
               const std::string& workingFolder) override {
        starts_.push_back({absolutePath, args, workingFolder});
        return result_;
    }
    void setResult(bool result) { result_ = result; }
    const std::vector<ProcessStart>& starts() const { return starts_; }

private:
    bool result_ = false;
    std::vector<ProcessStart> starts_;
};

struct LogLine {
    LogLevel level;
    std::string text;
};

class HeadlessLog final : public Log {
public:
    void write(LogLevel level, const std::string& text) override { lines_.push_back({level, text}); }
    const std::vector<LogLine>& lines() const { return lines_; }

private:
    std::vector<LogLine> lines_;
};

} // namespace platform
