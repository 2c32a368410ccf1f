// The tables of the tools and sequences against the demo data: the shooting
// grids' backdrops, gunmen (three loops at least: appear, leave, fall) and
// their sounds, the live calls' and the target watch's movie ranges, the
// interrogation's clips, the sound recordings' sources, the cipher puzzles'
// texts and the map and matching tools' views.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/action/grid_cell.h"
#include "game/action/shoot_engine.h"
#include "game/action/watch_data.h"
#include "game/action/ying_pulse.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/mail_page.h"
#include "game/framework/hypertext/phone_keypad.h"
#include "game/framework/hypertext/typewriter.h"
#include "game/framework/hypertext/teleconference.h"
#include "game/rooms/home/world_map_data.h"
#include "game/tools/cipher_tables.h"
#include "game/tools/map_tool.h"
#include "game/tools/match_tables.h"
#include "game/tools/photo_doc.h"
#include "game/tools/sound_sources.h"
#include "tests/support/demo_data.h"
#include "tests/tools/demo_catalogue.h"

namespace {

constexpr int GUNMAN_FALL_LOOP = 2;   // the last loop of a three-loop gunman

void walkGrid(CatalogueGaps& gaps, const action::GridTable& grid) {
    for (const action::CellRow& cell : grid.cells) {
        const std::string where = "grid " + std::to_string(grid.base) + " cell " + std::to_string(cell.cell);
        gaps.view(where, cell.backdrop, 0, 0);   // a view stamped over the play area
        for (int i = 0; i < 2; ++i) {
            gaps.view(where, cell.gunmanViews[i], GUNMAN_FALL_LOOP, 0);
            gaps.sound(where, cell.deathSounds[i]);
            gaps.sound(where, cell.fallSounds[i]);
        }
    }
}

// How each sequence starts (its streamed lines and its song) and the cues a
// clocked run streams.
void walkSequenceSounds(CatalogueGaps& gaps) {
    using namespace action;
    for (const IntroSpec* intro : {&INTRO_95000, &INTRO_95100, &INTRO_95200, &INTRO_95300}) {
        const std::string where = std::string("sequence ") + intro->name;
        gaps.streamed(where, intro->firstSound);
        gaps.streamed(where, intro->secondSound);
        gaps.song(where, intro->song);
    }
    for (int cue : {SEQ_STREAM_FIGHT_STARTS, SEQ_STREAM_GUNMAN_DIES, SEQ_STREAM_GIVEN_AWAY})
        gaps.streamed("sequence cues", cue);
}

// The browser's home page greets with a sound; the opening's first visit
// streams its own greeting.
void walkHomePage(CatalogueGaps& gaps) {
    gaps.sound("home page", HOME_GREETING_SOUND);
    gaps.sound("data page", DATA_GREETING_SOUND);
    gaps.streamed("home page in the opening", OPENING_GREETING_STREAM);
}

// The sounds the phone, the form's typewriter and the mail page play, and the
// world map's song lists.
void walkSharedSounds(CatalogueGaps& gaps) {
    gaps.sound("phone bank", SOUND_BANK_GREETING);
    for (int message = 0; message <= 17; ++message)   // past 16, the closing message
        gaps.sound("phone bank", phoneBankMessage(message));
    gaps.sound("phone", SOUND_DIAL_TONE);
    gaps.sound("phone", SOUND_RINGING);
    for (int key = 0; key < 12; ++key) gaps.sound("phone key", phoneKeyTone(key));
    for (int sound : {SOUND_FORM_OPEN, SOUND_FORM_SEND, SOUND_FORM_CLOSE}) gaps.sound("report form", sound);
    gaps.sound("typewriter", SOUND_TYPING);
    gaps.sound("mail page", MAIL_SLIDE_SOUND);
    for (int list = 0; list < MAP_SONG_LISTS; ++list)
        for (int entry = 0; entry < songList(list).length; ++entry)
            gaps.song("world map song list " + std::to_string(list), songList(list).tracks[static_cast<size_t>(entry)]);
}

void walkCall(CatalogueGaps& gaps, const CallTable& call) {
    const std::string where = std::string("call ") + call.movie;
    gaps.movieRange(where, call.movie, call.openingFirst, call.openingLast);
    for (const CallDialogRow& d : call.dialogs) gaps.movieRange(where, call.movie, d.first, d.last);
    for (const CallChoiceRow& c : call.choices) gaps.text(where, call.messages, c.line);
}

void walkWatch(CatalogueGaps& gaps) {
    using namespace action;
    for (const WatchRange& r : {WATCH_OPENING, WATCH_TARGET_CLIP, WATCH_TARGET_LEFT, WATCH_HIT, WATCH_MOB})
        gaps.movieRange("target watch", WATCH_FEED_MOVIE, r.first, r.last);
    for (const WatchClipBand& band : WATCH_CROWD_BANDS)
        gaps.movieRange("target watch", WATCH_FEED_MOVIE, band.clip.first, band.clip.last);
    for (const WatchRange& r : {WATCH_AFTER_HIT, WATCH_FIRED_A, WATCH_FIRED_B})
        gaps.movieRange("target watch", WATCH_AFTER_MOVIE, r.first, r.last);
}

void walkYing(CatalogueGaps& gaps) {
    using namespace action;
    auto range = [&](const FrameRange& r) { gaps.movieRange("interrogation", YING_MOVIE, r.first, r.last); };
    for (const FrameRange& r : {YING_OPENING, YING_IDLE, YING_BREAKDOWN}) range(r);
    for (int intensity = 0; intensity < 3; ++intensity)
        for (const FrameRange& r : yingAnswers(intensity)) range(r);
    for (int rule = 0; rule < YING_SPECIAL_CLIPS; ++rule) range(specialClip(rule));
}

void walkTools(CatalogueGaps& gaps) {
    for (int n = 0; const SoundRecordingInfo* recording = soundRecording(n); ++n)
        for (const SoundSourceInfo& source : recording->sources)
            gaps.movieRange(std::string("sound tool ") + recording->linkName, recording->movie, source.first,
                            source.last);
    for (const CipherPuzzleRow& p : kCipherPuzzles) {
        const std::string where = std::string("cipher ") + p.link;
        gaps.text(where, p.cipherText, 0);
        gaps.text(where, p.plainText, 0);
    }
    for (const MapClueRow& clue : kMapClues) {
        gaps.view("map tool", 625, clue.toggleLoop, 0);
        gaps.view("map tool", 643, clue.overlayLoop, 0);
    }
    for (const MapCityRow& city : kMapCities) {
        const std::string where = std::string("map tool ") + city.spotName;
        for (int v = 0; v <= city.clueCount; ++v) gaps.view(where, city.view + v, 0, 0);
        gaps.sound(where, city.sound);
    }
    for (const TabRow& tab : featureTabs) gaps.view(std::string("matching tool ") + tab.name, 800, tab.loop, 0);
}

TEST(DemoCatalogue, HoldsWhatEveryToolAndSequenceReads) {
    DemoDataFolder folder;
    folder.write("catalogue-tools");
    const DemoCatalogue catalogue(folder.path());
    CatalogueGaps gaps(catalogue);
    for (const action::GridTable* grid : {&action::grid95000, &action::grid95100, &action::grid95200, &action::grid95300})
        walkGrid(gaps, *grid);
    walkSequenceSounds(gaps);
    walkHomePage(gaps);
    walkSharedSounds(gaps);
    walkCall(gaps, kRezeCall);
    walkCall(gaps, kMaxCall);
    walkWatch(gaps);
    walkYing(gaps);
    walkTools(gaps);
    folder.remove();
    EXPECT_GE(gaps.checked(), 200);
    EXPECT_TRUE(gaps.gaps().empty()) << gaps.report();
}

// A number a source keeps in a constant of its own is found by the
// constant's name, so a resource named nowhere else is checked too.
TEST(DemoCatalogue, HoldsWhatTheSourcesNameInTheirOwnConstants) {
    const std::vector<NamedResource> named = resourcesNamedIn(std::filesystem::path(QUORVANE_SOURCE_DIR) / "game");
    DemoDataFolder folder;
    folder.write("catalogue-sources");
    const DemoCatalogue catalogue(folder.path());
    CatalogueGaps gaps(catalogue);
    for (const NamedResource& r : named) {
        switch (r.kind) {
        case 'v': gaps.view(r.where, r.number, 0, 0); break;
        case 's': gaps.sound(r.where, r.number); break;
        case 'm': gaps.song(r.where, r.number); break;
        case 'p': gaps.picture(r.where, r.number); break;
        default: gaps.text(r.where, r.number, 0); break;
        }
    }
    folder.remove();
    // Some of the constants the scan must find, whatever else changes.
    auto finds = [&](const std::string& name, int number) {
        return std::any_of(named.begin(), named.end(), [&](const NamedResource& r) {
            return r.number == number && r.where.size() >= name.size() &&
                   r.where.compare(r.where.size() - name.size(), name.size(), name) == 0;
        });
    };
    EXPECT_TRUE(finds("kDrawerSound", 2211));
    EXPECT_TRUE(finds("kKeptViews", 909));
    EXPECT_TRUE(finds("kIntercomMessages", 23002));
    EXPECT_TRUE(gaps.gaps().empty()) << gaps.report();
}

// The tools' spots as their tables give them: each inside the 640 by 480
// screen, with a size, and named once.
bool onScreen(int x, int y, int w, int h) { return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= 640 && y + h <= 480; }

TEST(ToolTables, EverySpotLiesOnTheScreenUnderANameOfItsOwn) {
    std::map<std::string, int> spots;
    for (const MapCityRow& city : kMapCities) {
        EXPECT_TRUE(onScreen(city.x, city.y, city.width, city.height)) << city.spotName;
        ++spots[city.spotName];
        EXPECT_TRUE(city.clueCount >= 1 && city.clueCount <= MAX_CITY_CLUES) << city.spotName;
    }
    // Novosibirsk's and St. Petersburg's spots keep Moscow's name, as the
    // data has them; every other spot has its own.
    for (const auto& [name, count] : spots) EXPECT_EQ(count, name == "MoscowSpot" ? 3 : 1) << name;
    for (const PaletteTabRow& tab : kPaletteTabs) {
        EXPECT_TRUE(onScreen(tab.x, tab.y, tab.width, tab.height)) << "palette tab at " << tab.x;
        ASSERT_TRUE(tab.slotCount >= 1 && tab.slotCount <= 12);
        for (int i = 0; i < tab.slotCount; ++i) {
            const PaletteSlotRow& slot = tab.slots[i];
            EXPECT_TRUE(onScreen(slot.x, slot.y, slot.width, slot.height)) << "palette slot " << i;
        }
    }
    std::set<std::string> tabs;
    for (const TabRow& tab : featureTabs) {
        EXPECT_TRUE(tabs.insert(tab.name).second) << tab.name;
        EXPECT_TRUE(tab.x >= 0 && tab.x < 640 && tab.y >= 0 && tab.y < 480) << tab.name;
    }
}

} // namespace
