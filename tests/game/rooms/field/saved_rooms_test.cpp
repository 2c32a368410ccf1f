// Which rooms a saved game may name: the rooms a save refuses are the
// scenes a restore could not rebuild (a room that only passes on, a scene in
// the middle of a run a save does not hold), and every other room saves and
// restores into itself.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/cursor.h"
#include "dvelt/movie/sfx.h"
#include "game/boot/game_boot.h"
#include "game/framework/game/main_game.h"
#include "game/framework/game/services.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/save_record/save_record.h"
#include "tests/support/room_test.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

bool isGridCell(const std::string& name) { return name.size() == 5 && name.rfind("95", 0) == 0; }

// Worked out from the story: the intercom scene, the hacker's disk in the
// office file, the handcuffing, the helicopter's download screen, its flight
// on and its blow-up, the standoff inside the final shoot-out and the room
// that assembles the PEG. Every other room of the story may be named, a
// hundred and eight in all.
const std::set<std::string> kNeverNamed = {"Rm23002", "Rm35701", "Rm69003", "Rm90002",
                                           "Rm90003", "Rm90004", "Rm93500", "Rm96700"};
constexpr int kNamedBySaves = 108;

class SavedRoomsTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        MapRegion = 2;   // a game past its opening, which puts the map at home
    }
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : h.boxes()) out.push_back(b.text);
        return out;
    }
};

// Every room of the story named by a save, through the real restore: the
// player then stands in that room with no box, or the file is refused as
// corrupted and the player stays where they were. Which rooms refuse is the
// story's list above, not the rows' word.
TEST_F(SavedRoomsTest, ASaveNamingAnyRoomRestoresIntoItUnlessTheStoryRefusesIt) {
    enter("Rm35000");
    SaveRecord forged = SaveGame::capture();
    std::set<std::string> refused;
    int restored = 0;
    // `shown`: the room's own name once built (the developer menu "Rm1" is
    // "Room1").
    auto restoreNaming = [&](const std::string& room, const std::string& shown) {
        forged.room = room;
        const std::vector<uint8_t> bytes = saveRecordBytes(forged);
        std::ofstream(demo().saves() / "named.sgm", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const std::string before = h.roomName();
        h.clearBoxes();
        const bool taken = restoreGameFrom("named.sgm");
        // The restore enters the room at once; a few rooms pass the player
        // on from their entry, as the story stands, and are left behind.
        const std::string entered = h.roomName();
        const std::string left = gameObject->previousRoomName;
        h.ticks(2);
        if (taken) {
            EXPECT_TRUE(entered == shown || left == shown) << entered << " after " << left;
            EXPECT_TRUE(boxes().empty());
        } else {
            EXPECT_EQ(entered, before);
            EXPECT_EQ(boxes(), std::vector<std::string>{"Error: Corrupted save game"});
        }
        return taken;
    };
    for (const RoomRow& row : gameRoomRows()) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.make, nullptr) << "every room of the story is built";
        if (restoreNaming(row.name, row.table ? std::string(row.table->name) : row.name)) ++restored;
        else refused.insert(row.name);
    }
    EXPECT_EQ(refused, kNeverNamed);
    EXPECT_EQ(restored, kNamedBySaves);
    // The grid cells, registered by their grids, are never named either.
    int cells = 0;
    for (int base : {95000, 95100, 95200, 95300})
        for (int i = 0; i < 100; ++i) {
            const std::string name = std::to_string(base + i);
            if (!isRoomRegistered(name)) continue;
            ++cells;
            SCOPED_TRACE(name);
            EXPECT_TRUE(isGridCell(name));
            EXPECT_FALSE(restoreNaming(name, name));
        }
    EXPECT_GT(cells, 0);
    std::filesystem::remove(demo().saves() / "named.sgm");
}

// A save taken in a room is restored into it; where no save may name the
// room, saving says so and writes nothing, and a file that names it anyway
// is refused as corrupted, the player staying where they are.
TEST_F(SavedRoomsTest, SavesRestoreIntoTheirRoomOrAreRefusedThere) {
    struct Case {
        const char* room;
        bool saves;
    };
    const Case kCases[] = {
        {"Rm35600", true}, {"Rm35701", false}, {"Rm93010", true},
        {"Rm93500", false}, {"Rm96300", true}, {"Rm90002", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.room);
        enter("Rm35000");
        h.clearBoxes();
        kitSwitchRoom(c.room);
        ASSERT_EQ(h.roomName(), c.room);
        const std::string file = std::string(c.room) + ".sgm";
        EXPECT_EQ(SaveGame::save(file), c.saves ? 1 : 0);
        if (!c.saves) {
            EXPECT_EQ(boxes(), std::vector<std::string>{"The game cannot be saved here."});
            EXPECT_FALSE(std::filesystem::exists(demo().saves() / file));
            // A file naming the room anyway, as an older build could have
            // written it.
            SaveRecord forged = SaveGame::capture();
            forged.room = c.room;
            const std::vector<uint8_t> bytes = saveRecordBytes(forged);
            std::ofstream(demo().saves() / file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        enter("Rm35000");
        h.clearBoxes();
        EXPECT_EQ(restoreGameFrom(file), c.saves);
        h.ticks(4);
        if (c.saves) {
            EXPECT_EQ(h.roomName(), c.room);
            EXPECT_TRUE(boxes().empty());
        } else {
            EXPECT_EQ(h.roomName(), "Rm35000");
            EXPECT_EQ(boxes(), std::vector<std::string>{"Error: Corrupted save game"});
        }
        std::filesystem::remove(demo().saves() / file);
    }
}

// How a restore is chosen: the start menu's Restore, or the system dialog
// in a room of the game.
enum class Chosen { Menu, Dialog };

// A restore into a room that opens on a movie shows nothing of the game it
// leaves, chosen from the start menu or from the system dialog: what the
// movie does not draw (the bands above and below it, the rows a doubled
// movie leaves, the squares under the menu's buttons and under the cursor as
// it crosses the bands and the movie) is the same either way, and the cursor
// stays hidden while the movie plays. Every room a save may name that opens
// on a movie, with the story flags that make it do so.
TEST_F(SavedRoomsTest, ARestoreIntoAMovieShowsNothingOfTheRoomItLeaves) {
    struct Case {
        const char* room;
        std::vector<int> flags;
    };
    const Case kCases[] = {
        {"Rm1270", {}},
        {"Rm12000", {}},
        {"Rm2001", {}},
        {"Rm5100", {}},
        {"Rm23000", {FLAG_YING_MOVED}},
        {"Rm23001", {}},
        {"Rm25000", {FLAG_YING_IN_BULLPEN}},
        {"Rm32000", {FLAG_ALLEY_OPEN}},
        {"Rm32000", {FLAG_SECOND_OFFICE_CALL}},
        {"Rm32000", {FLAG_SECOND_OFFICE_CALL, FLAG_MAX_SET_TRAP}},
        {"Rm35200", {}},
        {"Rm35700", {}},
        {"Rm36000", {}},
        {"Rm36400", {}},
        {"Rm36500", {FLAG_SPOKEN, FLAG_IMAGE_MAIL_READ}},
        {"Rm36600", {}},
        {"Rm36700", {}},
        {"Rm37000", {}},
        {"Rm37200", {}},
        {"Rm48000", {}},
        {"Rm48500", {}},
        {"Rm50000", {}},
        {"Rm53000", {}},
        {"Rm57000", {}},
        {"Rm69000", {}},
        {"Rm79000", {}},
        {"Rm80000", {}},
        {"Rm91000", {}},
        {"Rm96000", {}},
        {"Rm1070", {}},
        {"Rm1075", {}},
    };
    namespace mk = quorvane::mkdata;
    auto saveNaming = [&](const std::string& room, const std::vector<int>& flags) {
        mk::SgmSpec spec = mk::sgmNewGame();
        spec.room = room;
        for (int f : flags) mk::sgmSetFlag(spec, f);
        const std::string path = (demo().saves() / (room + ".sgm")).string();
        mk::writeFileBytes(path, mk::sgmBytes(spec));
        return path;
    };
    const std::string menu = saveNaming("Rm60500", {});
    // The room the dialog is opened in, reached from the menu as a player
    // reaches it.
    const std::string van = saveNaming("Rm38400", {});
    // The play area after the restore, the pointer having crossed the top
    // band, the movie and the bottom band; the rows the movie draws itself
    // read 0xffff.
    auto restoredPlayArea = [&](const Case& c, Chosen chosen) {
        SCOPED_TRACE(chosen == Chosen::Menu ? "from the menu" : "from the dialog");
        std::vector<uint16_t> shown;
        EXPECT_TRUE(restoreGameFrom(menu));
        h.ticks(2);
        if (chosen == Chosen::Dialog) {
            h.headless().dialogs().queueFileName(van);
            clickCast("RestoreBt60500");
            if (!runUntil([] { return mainGame()->systemDialogAllowed(); }, 600)) {
                ADD_FAILURE() << "no system dialog in Rm38400";
                return shown;
            }
        }
        h.headless().dialogs().queueFileName(saveNaming(c.room, c.flags));
        if (chosen == Chosen::Menu) {
            clickCast("RestoreBt60500");
        } else {
            h.answerSystemDialog(platform::SYSDLG_RESTORE);
            h.rightClick(200, 200);
        }
        EXPECT_EQ(h.headless().dialogs().queuedFileNames(), 0u);
        for (auto [x, y] : {std::pair{256, 6}, {256, 240}, {84, 345}, {200, 440}}) {
            h.move(x, y);
            h.ticks(2);
        }
        EXPECT_TRUE(sfxIsMovieOpen()) << "the room opens on a movie";
        EXPECT_EQ(curState.shown, 0) << "no cursor sprite over the movie";
        shown = h.playArea();
        const MovieState& movie = sfxState();
        if (!movie.open) return shown;
        const int left = movie.x - h.originX(), top = movie.y - h.originY();
        for (int y = std::max(top, 0); y < std::min(top + movie.height, APP_PLAY_HEIGHT); ++y) {
            if (movie.mode != 1 && (y - top) % 2 != 0) continue;   // a doubled movie's blank rows
            for (int x = std::max(left, 0); x < std::min(left + movie.width, APP_PLAY_WIDTH); ++x)
                shown[static_cast<size_t>(y) * APP_PLAY_WIDTH + x] = 0xffff;
        }
        return shown;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.room);
        const std::vector<uint16_t> fromMenu = restoredPlayArea(c, Chosen::Menu);
        const std::vector<uint16_t> fromDialog = restoredPlayArea(c, Chosen::Dialog);
        ASSERT_EQ(fromMenu.size(), fromDialog.size());
        int differ = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < fromMenu.size(); ++i) {
            if (fromMenu[i] == fromDialog[i]) continue;
            if (differ++ == 0) {
                firstX = static_cast<int>(i % APP_PLAY_WIDTH);
                firstY = static_cast<int>(i / APP_PLAY_WIDTH);
            }
        }
        EXPECT_EQ(differ, 0) << "pixels apart, the first at " << firstX << ", " << firstY;
        EXPECT_TRUE(boxes().empty());
    }
}

} // namespace
