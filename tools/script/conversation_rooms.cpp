/*
 * Registers two test rooms that run scripted conversations over the demo talk movie, plus the
 * "choose" command and the "movie" and "frame" expectations. Each room builds its Dialog graph in
 * build(), and every choice is a FlagItem that sets a story flag before the usual selection, so a
 * script can tell which path was taken with `expect flag`. When the conversation ends it cues the
 * room, which sets the room's own over-flag, detaches and stops the game movie, and disposes the
 * conversation. expectFrame identifies the shown movie frame by matching the pixel at the movie's
 * centre against the fake movies' per-frame colours.
 */
#include "tools/script/conversation_rooms.h"

#include <sstream>

#include "dvelt/movie/sfx.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_registry.h"
#include "platform/fake_movies.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"
#include "tools/mkdata/conversation_demo.h"

namespace {

using quorvane::mkdata::DEMO_TALK;

// The movie file name is the DEMO_TALK number followed by ".avi".
const std::string kTalkMovie = std::to_string(DEMO_TALK) + ".avi";

// A choice that notes itself in a story flag before it is carried out.
class FlagItem : public DItem {
public:
    explicit FlagItem(int flagNumber) : flag(flagNumber) {}
    // The flag is set first, so it is already set when DItem::select carries out the choice.
    void select() override {
        storyFlags->set(flag);
        DItem::select();
    }
    int flag;
};

// A choice showing line `line` of the DEMO_TALK message group. A null `next` makes it one of the
// conversation's ends.
DItem* textChoice(Dialog* in, int line, Dialog* next, int flag) {
    auto* item = new FlagItem(flag);
    item->attachText(DEMO_TALK, line, next);
    in->addItem(item);
    return item;
}

// A choice drawn as cel `cel` of loop 0 of view DEMO_TALK at (x, y).
DItem* pictureChoice(Dialog* in, int cel, int x, int y, Dialog* next, int flag) {
    auto* item = new FlagItem(flag);
    item->attachView(DEMO_TALK, 0, cel, x, y, next);
    in->addItem(item);
    return item;
}

// The room is the conversation's caller: at the end it closes the movie and
// lets the conversation go.
class TalkRoom : public Room {
public:
    TalkRoom(const char* roomName, int overFlag) : flag(overFlag) { name = roomName; }
    // Disposes a conversation still held when the room goes away before its cue, for example on a
    // room switch.
    ~TalkRoom() override {
        if (Conversation* c = talk.get()) c->dispose();
    }
    void init() override {
        Room::init();
        drawPic(DEMO_TALK);
        // The conversation is published as currentConversation before build and start, which is
        // what "choose" reads.
        talk = new Conversation;
        currentConversation = talk.get();
        talk->movie = kTalkMovie;
        build(*talk);
        gameObject->unblockInput();
        // Starts with this room as the caller, so the end of the talk comes back through cue().
        talk->start(this);
    }
    void cue() override {
        // Reached only at an end choice, so the over-flag tells a script the whole conversation
        // finished.
        storyFlags->set(flag);
        if (gameMovie) {
            gameMovie->client = nullptr;
            gameMovie->stop();
        }
        if (Conversation* c = talk.get()) c->dispose();
    }
    virtual void build(Conversation& c) = 0;

    int flag;
    ObjectRef<Conversation> talk;
};

// D0: "Ask about the embassy" -> D1, red picture -> D2, "Say goodbye" (end).
// D1 (frames 10-19): "Ask about the courier" -> D0, "Offer money" (end).
// D2 (frames 30-39): green picture -> D0, "Threaten him" (end).
class ThreeDialogRoom : public TalkRoom {
public:
    ThreeDialogRoom() : TalkRoom("RmTestTalk", TEST_FLAG_TALK_OVER) {}
    void build(Conversation& c) override {
        auto* d0 = new Dialog;
        auto* d1 = new Dialog;
        auto* d2 = new Dialog;
        d1->setFrames(10, 19, 0, 0);
        d2->setFrames(30, 39, 0, 0);
        textChoice(d0, 0, d1, TEST_FLAG_ASKED_EMBASSY);
        pictureChoice(d0, 0, 100, 300, d2, TEST_FLAG_SHOWED_RED);
        textChoice(d0, 2, nullptr, TEST_FLAG_SAID_GOODBYE);
        textChoice(d1, 1, d0, TEST_FLAG_ASKED_COURIER);
        textChoice(d1, 4, nullptr, TEST_FLAG_OFFERED_MONEY);
        pictureChoice(d2, 1, 360, 300, d0, TEST_FLAG_SHOWED_GREEN);
        textChoice(d2, 3, nullptr, TEST_FLAG_THREATENED);
        // D0 is where the talk opens; D1 and D2 are reached only through its choices.
        c.first = d0;
    }
};

// Pictures only, so no message group: P0 red and blue -> P1 (frames 50-54),
// P1 green -> P0. Once both of P0's are used the conversation ends.
class PicturesRoom : public TalkRoom {
public:
    PicturesRoom() : TalkRoom("RmTestTalkPictures", TEST_FLAG_PICTURES_OVER) {}
    void build(Conversation& c) override {
        auto* p0 = new Dialog;
        auto* p1 = new Dialog;
        p1->setFrames(50, 54, 0, 0);
        pictureChoice(p0, 0, 100, 300, p1, TEST_FLAG_SHOWED_RED);
        pictureChoice(p0, 2, 360, 300, p1, TEST_FLAG_SHOWED_GREEN);
        pictureChoice(p1, 1, 230, 300, p0, TEST_FLAG_ASKED_COURIER);
        c.first = p0;
    }
};

// Lowercases ASCII letters only, independent of locale, for comparing movie names without regard
// to case.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The frame whose colour is at the middle of the open movie, -1 when none matches.
int frameOnScreen(quorvane::Harness& harness) {
    const MovieState& m = sfxState();
    // The movie's centre in play-area coordinates. For example, a movie at x 100 with width 320
    // and a harness origin of 64 gives 100+160-64 = 196.
    const int x = m.x + m.width / 2 - harness.originX();
    const int y = m.y + m.height / 2 - harness.originY();
    // Drops the top bit so only the 15 colour bits are compared.
    const uint16_t colour = harness.pixel(x, y) & 0x7FFF;
    // Only frames 0 to 1023 are tried, and the first frame with a matching colour is returned.
    for (int k = 0; k < 1024; ++k)
        if (platform::fakeMovieColour(k) == colour) return k;
    return -1;
}

} // namespace

void registerConversationTestRooms() {
    registerRoom("RmTestTalk", []() -> Room* { return new ThreeDialogRoom; }, false);
    registerRoom("RmTestTalkPictures", []() -> Room* { return new PicturesRoom; }, false);
}


namespace {

bool expectMovie(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string name, state, extra;
    in >> name >> state;
    // Exactly two words are accepted: a file name, then "playing" or "stopped".
    if (name.empty() || (state != "playing" && state != "stopped") || (in >> extra)) {
        found = "expect movie needs a file name and playing or stopped";
        return false;
    }
    // Counts as playing only when a game movie exists, is playing, and has this name ignoring
    // case. Any other state is reported as stopped.
    const bool playing = gameMovie && gameMovie->playing && lower(gameMovie->movieName) == lower(name);
    wanted = "movie " + name + " " + state;
    found = "movie " + name + (playing ? " playing" : " stopped");
    return true;
}

bool expectFrame(quorvane::Harness& harness, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    long n = -1;
    std::string extra;
    // Needs one non-negative integer with nothing after it.
    if (!(in >> n) || n < 0 || (in >> extra)) {
        found = "expect frame needs a frame number";
        return false;
    }
    wanted = "frame " + std::to_string(n);
    // With no movie open, the check is still made and fails against "no movie open" instead of
    // being a syntax error.
    if (!sfxIsMovieOpen()) {
        found = "no movie open";
        return true;
    }
    const int shown = frameOnScreen(harness);
    found = shown < 0 ? "no movie frame on screen" : "frame " + std::to_string(shown);
    return true;
}

// Clicks the nth choice (from 1) of the conversation on show.
bool choose(quorvane::ScenarioRun& run, const std::string& args) {
    long n = 0;
    // Choices are numbered from 1; 0 or a non-number is a script error.
    if (!quorvane::scenarioInt(args, n) || n < 1) return run.error("choose needs a choice number from 1");
    quorvane::Harness* harness = run.game();
    if (!harness) return false;
    // A talk inside a tool host (the interrogation's) keeps the host's mode.
    if (!currentConversation || (inputMode != MODE_CONVERSATION && inputMode != MODE_TOOL_SCREEN)) {
        // Recorded as a failed check rather than a script error.
        run.failed("choice " + args, "no conversation is running");
        return true;
    }
    DItem* item = conversationChoice(static_cast<int>(n));
    if (!item) {
        Dialog* d = currentConversation->current.get();
        run.failed("choice " + args, "no choice " + std::to_string(n) + " (" +
                                        std::to_string(d ? d->shownItems().size() : 0) + " on show)");
        return true;
    }
    // Clicks the centre of the choice's rectangle. For example, left 100 and right 300 give x 200.
    harness->click((item->left + item->right) / 2, (item->top + item->bottom) / 2);
    return true;
}

} // namespace

namespace quorvane {

void registerConversationScenario(ScenarioTable& table) {
    // The test rooms are registered together with the commands, so a script can enter them with
    // "room RmTestTalk".
    registerConversationTestRooms();
    table.addCommand("choose", choose);
    table.addExpectation("movie", expectMovie);
    table.addExpectation("frame", expectFrame);
}

} // namespace quorvane
