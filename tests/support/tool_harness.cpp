/*
 * Drives a headless game for tool tests. start picks the shared demo data or writes data of its
 * own, then boots the game with that data, a save folder of the harness's own and the seed, and
 * enters a plain registered room. Input helpers turn member names into the centres of the host's
 * members and send mouse messages, some followed by ticks. Readers go straight to the game's
 * globals: story flags, PC tools, the current puzzle, mail lists and report arrays. Fixtures and
 * replacements must be added before start, since only start writes data; the destructor quits the
 * game and deletes the folder.
 */
#include "tests/support/tool_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/reports.h"
#include "game/rooms/home/home_rooms.h"
#include "platform/fake_movies.h"
#include "tests/support/demo_data.h"
#include "tools/harness/form_drive.h"
#include "tools/harness/tool_drive.h"
#include "tools/mkdata/demo.h"

namespace quorvane {

namespace {

constexpr const char* kTestRoom = "RmTestToolbox";

class ToolboxRoom : public Room {
public:
    // start registers this room under kTestRoom and switches to it.
    ToolboxRoom() { name = kTestRoom; }
    // Draws the harness's test picture, tells the interface bar when there is one, and unblocks
    // input so the test's first clicks are not held back.
    void init() override {
        Room::init();
        drawPic(ToolHarness::kTestPicture);
        if (interfaceBar) interfaceBar->roomEntered();
        gameObject->unblockInput();
    }
};

// Walks the list in order and skips elements that are not mails. It copies the shared fields, then
// the fields of the first kind that matches (video, then voice, then text); a null list gives an
// empty vector.
std::vector<MailRecord> records(List* list) {
    std::vector<MailRecord> mails;
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next) {
        auto* mail = dynamic_cast<MailItem*>(n->element());
        if (!mail) continue;
        MailRecord r;
        r.kind = mail->kind;
        r.subject = mail->subject;
        r.flag = mail->flag;
        r.delay = mail->delay;
        r.due = mail->isDue();
        if (auto* video = dynamic_cast<VideoMail*>(mail)) {
            r.movie = video->movie;
            if (video->attachment) {
                r.attachmentTitle = video->attachment->subject;
                r.attachmentPage = video->attachment->page;
            }
        } else if (auto* voice = dynamic_cast<VoiceMail*>(mail)) {
            r.sound = voice->sound;
            r.picture = voice->picture;
        } else if (auto* text = dynamic_cast<TextMail*>(mail)) {
            r.page = text->page;
        }
        mails.push_back(r);
    }
    return mails;
}

} // namespace

ToolHarness::ToolHarness(const platform::HeadlessOptions& options) : game_(options) {
    // Named by process id, so separate test processes never share a folder.
    folder_ = std::filesystem::temp_directory_path() / ("quorvane-tools-" + std::to_string(::getpid()));
}

ToolHarness::~ToolHarness() {
    // Quits only a game that is still running, then removes the folder and ignores any error.
    if (game_.running()) game_.quit();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Builds `over` from every replacement and fixture, and `replacedParts` from the parts those
// replacements stand for, so the two can be compared.
bool ToolHarness::writeOverShared(const std::filesystem::path& shared, const std::filesystem::path& data) const {
    mkdata::DataBuilder over, replacedParts;
    for (const auto& [old, with] : replaced_) {
        old(replacedParts);
        with(over);
    }
    for (Fixture fixture : fixtures_) fixture(over);
    // A replacement that leaves out something of the part it replaces cannot
    // hide it in the shared archive: such a harness writes the whole data.
    if (!over.canWriteOver() || !over.writesAllOf(replacedParts)) return false;
    // Writes only the difference into `data`, on top of the shared archive.
    over.writeOver(shared.string(), data.string());
    return true;
}

void ToolHarness::writeWhole(const std::filesystem::path& data) const {
    mkdata::DataBuilder builder;
    // Every part is written in demoParts order with left-out parts skipped; the fixtures come
    // after all the parts.
    builder.setDrive(".");
    for (mkdata::DemoPart part : mkdata::demoParts()) {
        if (std::find(leftOut_.begin(), leftOut_.end(), part) != leftOut_.end()) continue;
        Fixture writer = part;
        for (const auto& [old, with] : replaced_)
            if (old == part) writer = with;
        writer(builder);
    }
    for (Fixture fixture : fixtures_) fixture(builder);
    builder.writeInstalled(data.string());
}

bool ToolHarness::start(const std::vector<int>& flags) {
    // Wipes whatever an earlier start left in the folder.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The process's shared demo folder serves a harness that changes nothing
    // in it (a left-out part only saves writing time, so it is served too);
    // fixtures and replacements are laid over it in a folder of its own.
    std::filesystem::path data = DemoDataFolder::shared();
    // Left-out parts alone keep the shared folder, so a harness with no fixture or replacement
    // never writes data.
    if (!fixtures_.empty() || !replaced_.empty()) {
        const std::filesystem::path shared = data;
        data = folder_ / "data";
        // Falls back to writing the whole demo when the replacements cannot be laid over the
        // shared archive.
        if (!writeOverShared(shared, data)) writeWhole(data);
    }

    game_.settings().set("QUORVANE_DATA", data.string());
    game_.settings().set("QUORVANE_SAVE_DIR", folder_.string());
    // The seed is 1 unless setSeed changed it before start.
    game_.settings().set("QUORVANE_SEED", std::to_string(seed_));
    game_.setBootAreas(true);
    if (game_.boot() != 0) {
        ADD_FAILURE() << "the game did not start";
        return false;
    }
    registerRoom(kTestRoom, []() -> Room* { return new ToolboxRoom; }, false);
    gameObject->switchRoom(buildRoomNamed(kTestRoom));
    // The flags are set only after the room switch has had two ticks. The sound log is cleared
    // last, so soundsStarted reports only what the test itself causes.
    game_.ticks(2);
    for (int f : flags) setFlag(f);
    soundsStartedClear();
    // False when boot succeeded but the test room is not the current room.
    return room() == kTestRoom;
}

void ToolHarness::setFlag(int n, bool on) {
    // Does nothing before boot, while there are no story flags.
    if (!storyFlags) return;
    if (on) storyFlags->set(n);
    else storyFlags->clear(n);
}

void ToolHarness::setPcTool(int index, int value) {
    // An index out of range is ignored; the value is cut to 16 bits, so 70000 is stored as 4464.
    if (index >= 0 && index < SAVE_PC_TOOLS) pcTools[index] = static_cast<int16_t>(value);
}

void ToolHarness::offerChoice(int list, int entry) { ::offerChoice(list, entry); }

bool ToolHarness::openHost() { return toolOpenHost() != 0; }

bool ToolHarness::openTool(int number) {
    // The result is taken before the tick, and the tick runs even when nothing was built.
    const bool built = toolOpen(number) != 0;
    game_.ticks(1);
    return built;
}

bool ToolHarness::openLink(const std::string& linkName) {
    const bool built = toolOpenLink(linkName) != 0;
    game_.ticks(1);
    return built;
}

void ToolHarness::hover(int x, int y) { toolHover(game_, x, y); }

namespace {

// Integer midpoint of the member's box: left 10 and right 21 give x 15.
bool centreOf(const std::string& objectName, int& x, int& y) {
    auto* feature = dynamic_cast<Feature*>(toolMember(objectName));
    if (!feature) {
        ADD_FAILURE() << "nothing named '" << objectName << "' in the host";
        return false;
    }
    x = (feature->left + feature->right) / 2;
    y = (feature->top + feature->bottom) / 2;
    return true;
}

} // namespace

bool ToolHarness::hover(const std::string& objectName) {
    int x = 0, y = 0;
    if (!centreOf(objectName, x, y)) return false;
    hover(x, y);
    return true;
}

// Press and release each send one message and take no tick; the caller ticks.
void ToolHarness::press(int x, int y) { game_.mouse(platform::MsgKind::LButtonDown, x, y); }
void ToolHarness::release(int x, int y) { game_.mouse(platform::MsgKind::LButtonUp, x, y); }

void ToolHarness::click(int x, int y) {
    game_.click(x, y);
    game_.ticks(1);
}

bool ToolHarness::click(const std::string& objectName) {
    int x = 0, y = 0;
    if (!centreOf(objectName, x, y)) return false;
    click(x, y);
    return true;
}

bool ToolHarness::ticksUntil(const std::function<bool()>& done, int maxTicks) {
    // Checks `done` before each tick, so a condition that already holds takes no tick; `done` is
    // asked once more for the result.
    for (int n = 0; n < maxTicks && !done(); ++n) game_.ticks(1);
    return done();
}

void ToolHarness::hold(int x, int y, int ticks) {
    press(x, y);
    game_.ticks(ticks);
    release(x, y);
    // One tick after release lets the game see the button go up.
    game_.ticks(1);
}

// Three ticks in all: after the press, after the move and after the release.
void ToolHarness::drag(int x0, int x1, int y) {
    press(x0, y);
    game_.ticks(1);
    game_.mouse(platform::MsgKind::MouseMove, x1, y);
    game_.ticks(1);
    release(x1, y);
    game_.ticks(1);
}

int ToolHarness::waveFrame() {
    // The middle of the wave window (78, 80, 416 by 96).
    const uint16_t colour = game_.pixel(78 + 208, 80 + 48);
    // The first frame whose placeholder colour matches the sampled pixel wins; after 16384 frames
    // without a match the result is -1.
    for (int frame = 0; frame < 16384; ++frame)
        if (platform::fakeMovieColour(frame) == colour) return frame;
    return -1;
}

bool ToolHarness::settle(int maxTicks) {
    if (toolSettle(game_, maxTicks)) return true;
    ADD_FAILURE() << "not settled after " << maxTicks << " ticks";
    return false;
}

// False before boot, when there are no story flags.
bool ToolHarness::flag(int n) const { return storyFlags && storyFlags->test(n); }

int ToolHarness::pcTool(int index) const {
    // An out-of-range index reads as 0.
    return index >= 0 && index < SAVE_PC_TOOLS ? pcTools[index] : 0;
}

IntrPuzz* ToolHarness::host() const { return currentPuzzle; }

// Null when no host is open.
ToolScreen* ToolHarness::screen() const { return currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr; }

int ToolHarness::screenTool() const {
    ToolScreen* shown = screen();
    HistoryEntry* entry = shown ? shown->historyEntry.get() : nullptr;
    // -1 when there is no host, no screen, or no history entry on the screen.
    return entry ? entry->toolNumber : -1;
}

Object* ToolHarness::member(const std::string& objectName) const { return toolMember(objectName); }

std::vector<std::string> ToolHarness::texts() const { return toolTexts(); }

std::vector<int> ToolHarness::soundsStarted() {
    // Returns the log and then clears it, so consecutive calls never repeat a sound.
    std::vector<int> started = ::soundsStarted();
    soundsStartedClear();
    return started;
}

std::vector<MailRecord> ToolHarness::inbox() const { return records(mailInbox); }
std::vector<MailRecord> ToolHarness::archive() const { return records(mailArchive); }

bool ToolHarness::inboxHas(const std::string& subject) const {
    for (const MailRecord& m : inbox())
        if (m.subject == subject) return true;
    return false;
}

bool ToolHarness::offered(int list, int entry) const {
    // Out-of-range lists or entries count as not offered.
    if (list < 0 || list >= REPORT_LISTS || entry < 0 || entry >= REPORT_LIST_ENTRIES) return false;
    // The choices form one flat array, one row of REPORT_LIST_ENTRIES per list: list 2, entry 3
    // reads index 2*REPORT_LIST_ENTRIES+3.
    return reportChoices[list * REPORT_LIST_ENTRIES + entry] != 0;
}

std::vector<int> ToolHarness::answers() const { return {reportAnswers, reportAnswers + REPORT_LISTS}; }

std::string ToolHarness::room() const { return game_.roomName(); }

int ToolHarness::gameOverReason() const { return gameOverReasonOf(currentRoom); }

namespace {

// The report button on screen: a tool's own when it shows one, else the
// browser's.
ReportButton* shownReportButton() {
    for (Node* n = puzzleObjects ? puzzleObjects->firstNode() : nullptr; n; n = n->next)
        if (auto* report = dynamic_cast<ReportButton*>(n->element()); report && !(report->flags & 1u)) return report;
    return reportButton.get();
}

} // namespace

void ToolHarness::judge(const std::vector<int>& answers) {
    // Answers past REPORT_LISTS are dropped and missing ones become 0; with three lists, {3}
    // becomes {3, 0, 0}.
    for (int i = 0; i < REPORT_LISTS; ++i) reportAnswers[i] = i < static_cast<int>(answers.size()) ? answers[i] : 0;
    Object* button = shownReportButton();
    if (!button) {
        ADD_FAILURE() << "no report button to judge with";
        return;
    }
    {
        // The ObjectRun scope closes right after the cue, before the tick runs.
        ObjectRun run(button);
        button->cue();
    }
    game_.ticks(1);
}

bool ToolHarness::fileReport(const std::vector<int>& answers) {
    ReportButton* button = shownReportButton();
    if (!button) {
        ADD_FAILURE() << "no report button to press";
        return false;
    }
    // click ticks once, so the form has a tick to open before emailSend is checked.
    click((button->left + button->right) / 2, (button->top + button->bottom) / 2);
    if (!emailSend) {
        ADD_FAILURE() << "the report button opened no form";
        return false;
    }
    for (size_t i = 0; i < answers.size(); ++i) {
        // Answers are picked in order, and the first one that cannot be picked stops the report.
        if (const FormStep step = formPickEntry(game_, answers[i]); step != FormStep::Done) {
            ADD_FAILURE() << "answer " << i << " (entry " << answers[i] << "): "
                          << (step == FormStep::NotOffered ? "not offered" : "no choice list shown");
            return false;
        }
    }
    if (const FormStep step = formSend(game_); step != FormStep::Done) {
        // Any outcome other than Done, NoForm or StillOpen is reported as controls still off.
        ADD_FAILURE() << (step == FormStep::NoForm      ? "no form to send"
                          : step == FormStep::StillOpen ? "the form stayed open after Send"
                                                        : "the controls stayed off after Send");
        return false;
    }
    return true;
}

} // namespace quorvane
