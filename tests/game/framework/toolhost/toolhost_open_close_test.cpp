// Opening and closing the tool host: what it takes from the room (input
// mode, hover list, plane, sound and music) and gives back, and the story
// rules that run when it closes.
#include <string>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/movie/movie.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "tests/game/framework/toolhost/toolhost_fixture.h"
#include "tools/mkdata/sound_demo.h"
#include "tools/mkdata/toolhost_demo.h"

namespace {

using namespace quorvane::mkdata;

TEST_F(ToolHostTest, CloseRestoresModeHoverListPlaneSoundAndCuesTheClient) {
    HotspotList* roomHover = hotspots;
    const int roomPlane = gameObject->background;
    ambientSound->playNumberFor(DEMO_SOUND_EFFECT, nullptr);
    ambientSound->loops = 0;
    gameMusic->playNumber(DEMO_SOUND_SONG);
    inputMode = MODE_INSET;   // as from an inset

    openHost();
    EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
    EXPECT_EQ(currentPuzzle->savedSound, DEMO_SOUND_EFFECT);
    EXPECT_EQ(currentPuzzle->savedMusic, DEMO_SOUND_SONG);
    EXPECT_FALSE(ambientSound->isPlaying());
    EXPECT_FALSE(gameMusic->isPlaying());
    EXPECT_NE(hotspots, roomHover);
    EXPECT_EQ(hotspots, puzzleHotspots);
    EXPECT_NE(gameObject->background, roomPlane);
    EXPECT_EQ(backCurrentPlane, currentPuzzle->plane);
    EXPECT_FALSE(interfaceBar->enabled);

    currentPuzzle->close();
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_INSET);
    EXPECT_EQ(hotspots, roomHover);
    EXPECT_EQ(gameObject->background, roomPlane);
    EXPECT_EQ(backCurrentPlane, roomPlane);
    EXPECT_TRUE(ambientSound->isPlaying());
    EXPECT_EQ(ambientSound->number, DEMO_SOUND_EFFECT);
    EXPECT_TRUE(gameMusic->isPlaying());
    EXPECT_TRUE(interfaceBar->enabled);
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_HOST_CLOSED));
    EXPECT_EQ(screenHistory, nullptr);
    EXPECT_EQ(puzzleObjects, nullptr);
    inputMode = MODE_NORMAL;
    h.ticks(1);
    EXPECT_EQ(objDeferredCount(), 0);
    // The room's own hotspot works again.
    h.click(centreX(TEST_TOOLS_TERMINAL), centreY(TEST_TOOLS_TERMINAL));
    EXPECT_NE(currentPuzzle, nullptr);
}

TEST_F(ToolHostTest, CloseRestartsAStreamedAmbientAndTheOpeningLoop) {
    ASSERT_EQ(ambientSound->playStream(DEMO_TOOL_STREAM, nullptr), 1);
    openHost();
    EXPECT_TRUE(currentPuzzle->savedSoundStreamed);
    EXPECT_FALSE(ambientSound->isPlaying());
    currentPuzzle->close();
    EXPECT_TRUE(ambientSound->isPlaying());
    EXPECT_EQ(ambientSound->source, SOUND_FROM_STREAM);
    EXPECT_EQ(ambientSound->number, DEMO_TOOL_STREAM);

    // In the opening the loop is asked for again, with the room as client;
    // the demo data makes the movie up, and a playing movie holds the
    // ambient track back until it ends.
    currentRoom->name = "Rm1270";
    gameObject->barOverride = 1;
    openHost();
    currentUser->setControls(0);
    currentPuzzle->close();
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(gameMovie->movieName, "1271.avi");
    EXPECT_EQ(gameMovie->ambientNumber, DEMO_TOOL_STREAM);
    gameMovie->client = nullptr;
    gameMovie->stop();
    gameMovie->movieName.clear();

    // With flag 133 the opening's loop stays off.
    storyFlags->set(FLAG_FIRST_MAIL_READ);
    openHost();
    currentPuzzle->close();
    EXPECT_EQ(gameMovie->movieName, "");
    gameObject->barOverride = 0;
    currentRoom->name = "RmTestTools";
}

// The newest mail of the inbox, when it is a video mail.
const VideoMail* newestVideoMail() {
    return mailInbox && mailInbox->firstNode() ? dynamic_cast<VideoMail*>(mailInbox->firstNode()->element())
                                               : nullptr;
}

TEST_F(ToolHostTest, StoryRulesRunInOrderWhenTheHostCloses) {
    struct Case {
        const char* room;
        std::vector<int> flags;
        bool teleconference;            // the delayed video mail was sent
        const char* handOver;           // the script attached, or the room it switched to
        std::vector<int> setAfter;
        std::vector<int> clearAfter;
    };
    const Case cases[] = {
        {"RmTestTools", {13, 8}, true, nullptr, {589, 224}, {}},
        {"RmTestTools", {13, 589}, false, nullptr, {}, {}},
        {"Rm90000", {21, 22}, false, "Rm90003", {}, {}},
        {"Rm90001", {45, 648}, false, "Rm90003", {}, {648}},
        {"Rm90000", {46}, false, nullptr, {}, {}},
        {"Rm93020", {648}, false, "ToHeliTransfer", {}, {648}},
        {"RmTestTools", {648, 21, 22}, false, nullptr, {}, {648}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.flags.front()));
        for (int f : {8, 13, 21, 22, 45, 46, 224, 589, 648}) storyFlags->clear(f);
        for (int f : c.flags) storyFlags->set(f);
        currentRoom->name = c.room;
        mailInbox->dispose();
        openHost();
        currentPuzzle->close();
        // goToScript switches at once; ToHeliTransfer plays its movie first.
        const std::string script = currentRoom->script ? currentRoom->script->name : "";
        if (!c.handOver) {
            EXPECT_EQ(currentRoom->name, c.room);
            EXPECT_EQ(script, "");
        } else if (std::string(c.handOver) == "ToHeliTransfer") {
            EXPECT_EQ(script, c.handOver);
            EXPECT_EQ(gameMovie->movieName, "93003.avi");
            currentRoom->attachScript(nullptr);
            gameMovie->client = nullptr;
            gameMovie->stop();
        } else {
            EXPECT_EQ(currentRoom->name, c.handOver);
        }
        const VideoMail* mail = newestVideoMail();
        EXPECT_EQ(mail != nullptr, c.teleconference);
        if (mail && c.teleconference) {
            EXPECT_EQ(mail->subject, "Teleconference: Reze, Zuduz M.");
            EXPECT_EQ(mail->movie, "100.avi");
            EXPECT_EQ(mail->delay, 20 * 60);
        }
        for (int f : c.setAfter) EXPECT_TRUE(storyFlags->test(f)) << f;
        for (int f : c.clearAfter) EXPECT_FALSE(storyFlags->test(f)) << f;
        h.ticks(1);
    }
    currentRoom->name = "RmTestTools";
}

TEST_F(ToolHostTest, TheMapSongStopsAndRestartsThroughTheEngine) {
    mapSong.handle = musPlay(DEMO_SOUND_SONG, 60, 0, 100, 0, -1, nullptr);
    mapSong.track = DEMO_SOUND_SONG;
    ASSERT_GE(mapSong.handle, 0);
    currentRoom->name = "Rm1000";
    const int before = mapSong.handle;
    openHost();
    EXPECT_EQ(currentPuzzle->savedMusic, DEMO_SOUND_SONG);
    EXPECT_EQ(musSongResource(before), -1);   // stopped
    currentPuzzle->close();
    EXPECT_GE(mapSong.handle, 0);
    EXPECT_EQ(musSongResource(mapSong.handle), DEMO_SOUND_SONG);
    EXPECT_EQ(mapSong.track, DEMO_SOUND_SONG);
    EXPECT_FALSE(gameMusic->isPlaying());
    musStop(mapSong.handle);
    mapSong = MapSong{};
    currentRoom->name = "RmTestTools";
}

TEST_F(ToolHostTest, NoFreePlaneEndsTheGameOrderly) {
    const int spare = backOpenPlane(-1, ShortRect{0, 0, 479, 511});   // both planes now in use
    ASSERT_GE(spare, 0);
    openHost();
    EXPECT_EQ(currentPuzzle->plane, -1);
    // The screen's views then find no plane either; the caller goes on.
    ASSERT_FALSE(h.boxTexts().empty());
    EXPECT_EQ(h.boxTexts().front(), "Fatal: cannot make a valid buffer, IntrPuzz::drawPic");
    EXPECT_TRUE(appQuitRequested());
    backClosePlane(spare);
}

} // namespace
