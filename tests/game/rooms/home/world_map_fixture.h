/*
 * Boots the headless harness on demo data written once per suite, registers small fake movies for
 * the three map films, and lets tests drive the map room while logging each movie range as it
 * starts. A test calls enterMap to set flags and the region and switch to Rm1000. It then calls
 * run or settle to advance ticks, and run appends to plays each time playback begins. The buttons,
 * castView, castCount and inbox helpers read the game's global lists for checks, and clickButton
 * and clickView click inside what those helpers find.
 */
#pragma once
// The world map on the demo data through the headless harness, shared by
// the map's test files: the map movies are small real files, so every
// frame range the map plays is seen at the moment it starts.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/movie/sfx.h"
#include "dvelt/shell/dirvelt_state.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/objects/random.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/world_map.h"
#include "game/rooms/home/world_map_data.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/sgm_writer.h"
#include "tests/support/demo_data.h"
#include "dvelt/res/advres.h"
#include "platform/fake_movies.h"

namespace world_map_test {

// One movie play: the file and its frame range, each end one less than the sfx state's numbers.
struct Played {
    std::string file;
    int first, last;
    bool operator==(const Played&) const = default;
};
// Lets gtest print plays in failure messages.
inline std::ostream& operator<<(std::ostream& os, const Played& p) {
    return os << p.file << ":" << p.first << "-" << p.last;
}

class WorldMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo().write("worldmap"); }
    static void TearDownTestSuite() { demo().remove(); }
    // A function-local static folder shared by suite setup, teardown and every test's SetUp.
    static DemoDataFolder& demo() {
        static DemoDataFolder folder;
        return folder;
    }
    static std::string folder() { return demo().path().string(); }

    void SetUp() override {
        h.settings().set("QUORVANE_DATA", folder());
        h.settings().set("QUORVANE_SAVE_DIR", demo().saves().string());
        h.settings().set("QUORVANE_SEED", "1");
        ASSERT_EQ(h.boot(), 0);
        // The three map movies, small: each frame range is seen when it starts.
        platform::FakeMovieSpec movie;
        movie.width = 16;
        movie.height = 12;
        movie.frameCount = 1391;
        // Each film gets 1391 frames at 16x12, registered under its stream path.
        for (int number : {1000, 1001, 1002}) h.headless().movies().add(resStreamPath(number, RES_AVI), movie);
        homeRoomsBoot();
        // Song play counts are reset so that each test counts only its own.
        resetSongPlayCounts();
        h.ticks(2);
    }

    // Runs n ticks, noting each map movie range as it starts.
    void run(int n) {
        for (int i = 0; i < n && h.running(); ++i) {
            h.ticks(1);
            const MovieState& s = sfxState();
            const bool playing = gameMovie && gameMovie->playing && s.playing;
            // Only a rising edge is logged: gameMovie and the sfx state must both be playing now,
            // and must not have been on the previous tick.
            if (playing && !wasPlaying_) plays.push_back({gameMovie->movieName, s.first - 1, s.last - 1});
            wasPlaying_ = playing;
        }
    }
    // Runs until the map waits for the player (or the limit).
    void settle(int limit = 3000) {
        // Ticks while the map is busy or the controls are off, up to the limit, then two more.
        for (int i = 0; i < limit && (mapBusy || !controls()); ++i) run(1);
        run(2);
    }
    void enterMap(int region, const std::vector<int>& flags = {}) {
        for (int f : flags) storyFlags->set(f);
        MapRegion = static_cast<int16_t>(region);
        kitSwitchRoom("Rm1000");
        run(1);
        ASSERT_EQ(h.roomName(), "Rm1000");
    }
    static bool controls() { return currentUser && currentUser->controls; }

    // Location buttons in `features`, in order, with their rectangles.
    struct Shown {
        std::string name;
        int x, y, w, h;
        bool operator==(const Shown&) const = default;
    };
    static std::vector<Shown> buttons() {
        std::vector<Shown> shown;
        for (Node* n = features ? features->firstNode() : nullptr; n; n = n->next) {
            auto* f = dynamic_cast<Feature*>(n->element());
            // Views are skipped, so only location buttons are listed.
            if (!f || dynamic_cast<View*>(f)) continue;
            // Width and height are inclusive: left 10 and right 59 give w 50.
            shown.push_back({f->name, f->left, f->top, f->right - f->left + 1, f->bottom - f->top + 1});
        }
        return shown;
    }
    static std::vector<std::string> buttonNames() {
        std::vector<std::string> names;
        for (const Shown& s : buttons()) names.push_back(s.name);
        return names;
    }
    static View* castView(const std::string& name, int nth = 0) {
        for (Node* n = cast ? cast->firstNode() : nullptr; n; n = n->next)
            if (auto* v = dynamic_cast<View*>(n->element()); v && v->name == name && nth-- == 0) return v;
        return nullptr;
    }
    static int castCount(const std::string& name) {
        int count = 0;
        for (Node* n = cast ? cast->firstNode() : nullptr; n; n = n->next)
            if (auto* v = dynamic_cast<View*>(n->element()); v && v->name == name) ++count;
        return count;
    }
    void clickButton(const std::string& name) {
        for (const Shown& s : buttons())
            if (s.name == name) {
                // Clicks 10 pixels in from the button's top-left corner, then runs one tick.
                h.click(s.x + 10, s.y + 10);
                run(1);
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    void clickView(View* view) {
        ASSERT_NE(view, nullptr);
        h.click(view->left + 2, view->top + 2);
        run(1);
    }
    static std::vector<std::string> inbox() {
        std::vector<std::string> subjects;
        for (Node* n = mailInbox ? mailInbox->firstNode() : nullptr; n; n = n->next)
            if (auto* m = dynamic_cast<MailItem*>(n->element())) subjects.push_back(m->subject);
        return subjects;
    }

    quorvane::Harness h;
    std::vector<Played> plays;
    bool wasPlaying_ = false;
};

} // namespace world_map_test
