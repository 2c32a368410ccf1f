// The dacha: its screens as a graph, and on the whole game each kind of road
// through the conversation, with every object the scene made gone at its end.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "game/rooms/field/dacha_logic.h"
#include "game/rooms/field/dacha_room.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"

namespace {

// ---------------------------------------------------------------- the graph

// Every road from S1 to a screen that leads nowhere, as the screens it passes.
void roads(int at, std::vector<int>& path, std::vector<std::vector<int>>& out) {
    ASSERT_LT(path.size(), 30u) << "a road that loops";
    path.push_back(at);
    const std::vector<int> next = dachaNext(at);
    if (next.empty()) out.push_back(path);
    for (int n : next) roads(n, path, out);
    path.pop_back();
}

bool passes(const std::vector<int>& road, std::initializer_list<int> anyOf) {
    for (int s : road)
        for (int a : anyOf)
            if (s == a) return true;
    return false;
}

TEST(DachaGraph, EveryRoadEndsAndOnlyTheGoodOnesAvoidTheFailure) {
    std::vector<int> path;
    std::vector<std::vector<int>> all;
    roads(1, path, all);
    std::set<int> reached;
    for (const auto& road : all) {
        reached.insert(road.begin(), road.end());
        const int end = road.back();
        EXPECT_TRUE(end == 2 || end == 10 || end == 11) << "a road ends in S" << end;
        if (passes(road, {2})) continue;
        for (auto group : {std::vector<int>{13}, {3, 4}, {5, 6}, {7}, {8}, {9}}) {
            bool found = false;
            for (int s : group) found = found || passes(road, {s});
            EXPECT_TRUE(found) << "a road to S" << end << " misses S" << group.front();
        }
    }
    EXPECT_EQ(reached.size(), static_cast<size_t>(DACHA_SCREENS));

    // The segments lie in the movie; a stretch follows its segment.
    for (int n = 1; n <= DACHA_SCREENS; ++n) {
        const DachaScreen& s = dachaScreen(n);
        EXPECT_LT(s.first, s.last) << "S" << n;
        EXPECT_LE(s.last, 5058) << "S" << n;
        if (s.altFirst) {
            EXPECT_EQ(s.altFirst, s.last + 1) << "S" << n;
        }
    }
    EXPECT_EQ(dachaScreen(7).first, dachaScreen(11).last + 1);
    EXPECT_EQ(dachaEndingReason(false), 5);
    EXPECT_EQ(dachaEndingReason(true), 2);
}

// ---------------------------------------------------------------- the scene

using Range = std::pair<int, int>;

class DachaTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        moviePlaysClear();
        kitSwitchRoom("Rm79000");
    }

    // Screen n is the conversation's current one, its choices up (at least
    // `shown` of them) and the controls on.
    bool reach(int n, size_t shown = 1, int limit = 40000) {
        for (int i = 0; i < limit; ++i) {
            Dialog* d = dachaScreenDialog(n);
            if (d && currentConversation && currentConversation->current.get() == d && currentUser->controls &&
                d->shownItems().size() >= shown)
                return true;
            h.ticks(1);
        }
        return false;
    }
    DItem* choice(int n, int index) { return dynamic_cast<DItem*>(dachaScreenDialog(n)->at(index)); }
    void take(DItem* item) {
        ASSERT_NE(item, nullptr);
        h.click((item->left + item->right) / 2, (item->top + item->bottom) / 2);
        h.ticks(1);
    }
    void take(int n, int index) { take(choice(n, index)); }

    // One step of a road through the talk: screen `screen` comes up (at least
    // `shown` choices, the controls on), then its choice `index` is clicked;
    // -1 clicks nothing.
    struct Step {
        int screen;
        int index;
        size_t shown = 1;
    };
    // Plays the steps in order. A road from S1 first takes the second icon
    // (loop 0: S13), then line 5 (S3), as every road with a click does.
    bool walk(std::initializer_list<Step> steps, bool fromS1 = true) {
        std::vector<Step> road;
        if (fromS1) road = {{1, 1, 2}, {13, 1}};
        road.insert(road.end(), steps);
        for (const Step& s : road) {
            if (!reach(s.screen, s.shown)) {
                ADD_FAILURE() << "S" << s.screen << " never came up";
                return false;
            }
            if (s.index >= 0) take(s.screen, s.index);
        }
        return true;
    }

    // Weak references to every screen and choice of the talk, hidden ones included.
    void watchTheTalk() {
        for (int n = 1; n <= DACHA_SCREENS; ++n) {
            Dialog* d = dachaScreenDialog(n);
            ASSERT_NE(d, nullptr) << "S" << n;
            made.emplace_back(d);
            for (Node* node = d->firstNode(); node; node = node->next) made.emplace_back(node->element());
            if (DItem* hidden = dachaHiddenChoice(n)) made.emplace_back(hidden);
        }
        made.emplace_back(dachaConversation());
    }
    bool ends() {
        for (int i = 0; i < 40000 && h.roomName() != "Rm60000"; ++i) h.ticks(1);
        return h.roomName() == "Rm60000";
    }
    void expectAllGone() {
        h.ticks(1);
        EXPECT_EQ(dachaConversation(), nullptr);
        int alive = 0;
        for (const ObjectRef<Object>& ref : made) alive += ref.get() != nullptr;
        EXPECT_EQ(alive, 0) << "objects of the talk left over";
    }
    std::vector<Range> plays() const {
        std::vector<Range> out;
        for (const MoviePlay& p : moviePlays())
            if (p.file == DACHA_MOVIE) out.emplace_back(p.first, p.last);
        return out;
    }

    std::vector<ObjectRef<Object>> made;
};

TEST_F(DachaTest, NothingClickedFails) {
    ASSERT_TRUE(reach(1));
    watchTheTalk();
    EXPECT_EQ(dachaHiddenChoice(1)->next.get(), dachaScreenDialog(2));
    ASSERT_TRUE(ends());
    EXPECT_EQ(plays(), (std::vector<Range>{{0, 972}, {973, 1154}, {1155, 1247}, {1275, 1363}}));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 2);
    EXPECT_EQ(dachaFailed, 1);
    EXPECT_FALSE(storyFlags->test(FLAG_DACHA_SURVIVED));
    expectAllGone();
}

// The second icon, the talk to S7, both clicks in S8 and the last icon.
TEST_F(DachaTest, TheBestRoadSetsBothFlags) {
    ASSERT_TRUE(reach(1, 2));
    watchTheTalk();
    EXPECT_TRUE(choice(1, 0)->view.get()->drawn()) << "the first icon stays";
    // Line 0: S5; line 4: S7, on to S8; both clicks; the last icon.
    ASSERT_TRUE(walk({{3, 0}, {5, 0}, {8, 0}, {8, 0}, {9, 0}}));
    ASSERT_TRUE(ends());
    EXPECT_EQ(plays(), (std::vector<Range>{{0, 972}, {973, 1154}, {1155, 1247}, {3975, 4156}, {1455, 1926},
                                           {2100, 2433}, {2655, 2729}, {2730, 2744}, {2745, 2897}, {3120, 3566},
                                           {3567, 3804}, {3810, 3965}}));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 5);
    EXPECT_TRUE(storyFlags->test(FLAG_DACHA_SURVIVED));
    EXPECT_TRUE(storyFlags->test(FLAG_BEST_ENDING));
    expectAllGone();
}

// Through S4 (whose two answers are S3's own objects) and S6; S9 waited out
// ends well through S11, without the best ending's flag.
TEST_F(DachaTest, WaitingInS9EndsWellWithoutTheLastIcon) {
    ASSERT_TRUE(walk({{3, 2}, {4, -1}}));   // line 2: S4
    EXPECT_EQ(choice(4, 0), choice(3, 0));
    EXPECT_EQ(choice(4, 1), choice(3, 1));
    EXPECT_EQ(dachaScreenDialog(4)->shownItems().size(), 3u);
    ASSERT_TRUE(walk({{4, 1}, {6, -1}}, false));   // line 1: S6
    EXPECT_EQ(choice(6, 0), choice(5, 0));
    ASSERT_TRUE(walk({{6, 0}, {8, 0}, {8, 0}, {9, -1}}, false));   // line 4: S7, on to S8; both clicks
    watchTheTalk();
    ASSERT_TRUE(ends());
    const std::vector<Range> p = plays();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[p.size() - 2], (Range{3567, 3804}));
    EXPECT_EQ(p.back(), (Range{2649, 2654}));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 5);
    EXPECT_TRUE(storyFlags->test(FLAG_DACHA_SURVIVED));
    EXPECT_FALSE(storyFlags->test(FLAG_BEST_ENDING));
    expectAllGone();
}

// One click on S8's icon only swaps its picture; the stretch runs out and
// the talk fails.
TEST_F(DachaTest, OneClickInS8IsNotEnough) {
    ASSERT_TRUE(walk({{3, 0}, {5, 0}, {8, -1}}));
    DItem* icon = choice(8, 0);
    take(icon);
    ASSERT_NE(icon->view.get(), nullptr);
    EXPECT_EQ(icon->view->loop, DACHA_TWO_CLICK_LOOP);
    EXPECT_EQ(icon->view->x, DACHA_TWO_CLICK_X);
    EXPECT_EQ(icon->left, icon->view->left);
    EXPECT_EQ(currentUser->controls, 1);
    watchTheTalk();
    ASSERT_TRUE(ends());
    const std::vector<Range> p = plays();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[p.size() - 2], (Range{2745, 2897}));
    EXPECT_EQ(p.back(), (Range{1275, 1363}));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 2);
    EXPECT_FALSE(storyFlags->test(FLAG_DACHA_SURVIVED));
    expectAllGone();
}

// A talk answer that leads through S19 to the timed S12, which only fails;
// its icon ends it at once.
TEST_F(DachaTest, TheWrongAnswerLeadsThroughS12ToTheFailure) {
    ASSERT_TRUE(walk({{3, 0}, {5, 1}, {12, 0}}));   // line 1: S19, on to S12; its icon
    ASSERT_TRUE(ends());
    const std::vector<Range> p = plays();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[p.size() - 3], (Range{2910, 2984}));
    EXPECT_EQ(p[p.size() - 2], (Range{2985, 3109}));
    EXPECT_EQ(p.back(), (Range{1275, 1363}));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 2);
}

} // namespace
