// The recordings' tables and the rule that turns a marked stretch into a
// source, walked as a player would mark them one after another; and the map
// tool's answer record in and out of the browser host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/toolhost/intrpuzz.h"
#include "game/tools/map_info.h"
#include "game/tools/sound_info.h"
#include "game/tools/sound_sources.h"
#include "tests/support/tool_harness.h"

namespace {

struct Mark {
    int32_t start, end;
    SoundMatch match;
    const char* source;   // the name found, or null
};

struct Walk {
    int recording;
    std::vector<Mark> marks;   // in order; each new source is listed for the next
};

const char* sourceName(int recording, int source) {
    return soundRecording(recording)->sources[static_cast<size_t>(source)].name;
}

TEST(SoundIdentify, MarksFindTheirSourcesInOrderAndOnlyOnce) {
    using enum SoundMatch;
    const std::vector<Walk> walks = {
        {0, {{40, 45, NewSource, "Rezoza, Vavezi M."},
             {40, 45, NewSource, "10 Ton church bell"},
             {40, 41, None, nullptr},
             {10, 13, NewSource, "1L176 Passenger Aircraft"},
             {10, 13, NewSource, "Uzbeki Mtn. Sparrow"},
             {10, 13, AlreadyListed, "Uzbeki Mtn. Sparrow"},
             {390, 393, NewSource, "Birdsong"},
             {390, 393, NewSource, "#34 Electric Tram, Dzerzinsky Ltd."},
             {390, 393, AlreadyListed, "#34 Electric Tram, Dzerzinsky Ltd."},
             {585, 588, None, nullptr}}},
        {3, {{18, 21, NewSource, "Zadaduvar, Ying"}}},
        {1, {{21, 24, NewSource, "Zadaduvar, Ying"}}},
        {15, {{1, 2, NewSource, "Plastic Button Depression"},
              {1, 4, NewSource, "Unknown Distortion"}}},
        {14, {{1, 2, None, nullptr}, {1, 3, NewSource, "Ruzez, Dr. Ruzuva M."}}},
        // A group stored as four numbers, not as a stretch.
        {7, {{309, 312, NewSource, "Vovezi, Lt. Warren T."}}},
    };
    for (const Walk& walk : walks) {
        const SoundRecordingInfo* rec = soundRecording(walk.recording);
        ASSERT_NE(rec, nullptr);
        int32_t key[SOUND_KEY_WORDS];
        ASSERT_TRUE(soundWriteKey(*rec, key));
        bool listed[SOUND_SOURCE_SLOTS] = {true};
        for (const Mark& m : walk.marks) {
            const std::string what = "recording " + std::to_string(walk.recording) + " marks " +
                                     std::to_string(m.start) + "-" + std::to_string(m.end);
            const SoundIdentification found = soundIdentify(key, walk.recording, m.start, m.end, listed);
            EXPECT_EQ(found.match, m.match) << what;
            if (m.source) {
                EXPECT_STREQ(sourceName(walk.recording, found.source), m.source) << what;
            }
            if (found.match == SoundMatch::NewSource) listed[found.source] = true;
        }
    }
}

TEST(SoundIdentify, TwoAdjacentFramesQualifyOnlyInTheLooseRecording) {
    // Frames 0 and 1 lie inside a one-voice recording's only group, yet the
    // stretch is too short there.
    for (int recording : {13, 15}) {
        int32_t key[SOUND_KEY_WORDS];
        ASSERT_TRUE(soundWriteKey(*soundRecording(recording), key));
        bool listed[SOUND_SOURCE_SLOTS] = {true};
        const SoundIdentification found = soundIdentify(key, recording, 0, 1, listed);
        EXPECT_EQ(found.match == SoundMatch::None, recording != SOUND_LOOSE_RECORDING) << recording;
    }
}

TEST(SoundIdentify, AKeyThatFillsEveryWordIsReadNoFurther) {
    // No end marker anywhere: the walk must stop at the key's last word.
    int32_t key[SOUND_KEY_WORDS];
    for (int i = 0; i < SOUND_KEY_WORDS; i += 4) {
        key[i] = 0;
        key[i + 1] = 1;
        key[i + 2] = 5;
        key[i + 3] = 6;
    }
    bool listed[SOUND_SOURCE_SLOTS] = {true, true, true, true, true, true, true, true};
    const SoundIdentification found = soundIdentify(key, 0, 0, 5, listed);
    EXPECT_EQ(found.match, SoundMatch::AlreadyListed);
    EXPECT_EQ(found.source, 1);
}

TEST(SoundRecordings, EveryTableIsWellFormed) {
    EXPECT_EQ(soundRecording(-1), nullptr);
    EXPECT_EQ(soundRecording(SOUND_RECORDING_COUNT), nullptr);
    for (int n = 0; n < SOUND_RECORDING_COUNT; ++n) {
        const std::string what = "recording " + std::to_string(n);
        const SoundRecordingInfo* rec = soundRecording(n);
        ASSERT_NE(rec, nullptr) << what;
        ASSERT_GE(rec->sources.size(), 2u) << what;
        ASSERT_LE(rec->sources.size(), static_cast<size_t>(SOUND_SOURCE_SLOTS)) << what;
        EXPECT_EQ(rec->keys.size() + 1, rec->sources.size()) << what;
        EXPECT_STREQ(rec->sources[0].name, "Source") << what;
        EXPECT_EQ(rec->sources[0].page != 0, n == 0) << what;
        for (const SoundSourceInfo& s : rec->sources) EXPECT_LE(s.first, s.last) << what << " " << s.name;

        // Every group can be reached by marks on the recording's own frames.
        const SoundSourceInfo& whole = rec->sources[0];
        for (auto groups : rec->keys) {
            EXPECT_FALSE(groups.empty()) << what;
            for (const SoundKeyGroup& g : groups) {
                EXPECT_GE(g.startMin, whole.first) << what;
                EXPECT_LE(g.startMin, g.startMax) << what;
                EXPECT_LE(g.endMin, g.endMax) << what;
                EXPECT_LE(g.startMin, g.endMax) << what;
                EXPECT_LE(g.endMin, whole.last) << what;
            }
        }

        // The stored key: each source's groups then four -1, the rest -1.
        int32_t key[SOUND_KEY_WORDS];
        ASSERT_TRUE(soundWriteKey(*rec, key)) << what;
        size_t at = 0;
        for (auto groups : rec->keys) {
            for (const SoundKeyGroup& g : groups) {
                EXPECT_EQ(key[at], g.startMin) << what;
                EXPECT_EQ(key[at + 3], g.endMax) << what;
                at += 4;
            }
            for (int i = 0; i < 4; ++i) EXPECT_EQ(key[at + static_cast<size_t>(i)], -1) << what;
            at += 4;
        }
        for (; at < SOUND_KEY_WORDS; ++at) EXPECT_EQ(key[at], -1) << what << " word " << at;
    }
}

TEST(SoundRecordings, LinkNamesAreDistinct) {
    for (int a = 0; a < SOUND_RECORDING_COUNT; ++a)
        for (int b = a + 1; b < SOUND_RECORDING_COUNT; ++b)
            EXPECT_STRNE(soundRecording(a)->linkName, soundRecording(b)->linkName) << a << " " << b;
}

TEST(MapInfoRecord, LivesInTheHostsKeptObjectsAndLeavesWithTheHost) {
    quorvane::ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openHost());

    auto* record = new MapInfo;
    EXPECT_EQ(mapInfo, record);
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 1);
    EXPECT_EQ(record->bellClue + record->zoomedIrkutsk + record->rangeClue, 0);

    record->dispose();
    t.ticks(1);
    EXPECT_EQ(mapInfo, nullptr);
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 0);

    // A record still kept when the host closes goes with it.
    new MapInfo;
    ASSERT_NE(mapInfo, nullptr);
    t.host()->close();
    t.ticks(2);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(mapInfo, nullptr);
}

} // namespace

namespace {

TEST(SoundInfoRecord, OnePerRecordingWhileTheHostIsOpen) {
    quorvane::ToolHarness t;
    ASSERT_TRUE(t.start());
    EXPECT_EQ(soundInfoFor(3), nullptr);   // no host, nothing kept
    ASSERT_TRUE(t.openHost());

    sndinfo* three = soundInfoFor(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->name, "sndinfo3");
    EXPECT_EQ(three->markStart, SOUND_NO_MARK);
    EXPECT_EQ(sndinfoTable[3], three);
    EXPECT_EQ(hasPuzzleObject("sndinfo3"), 1);
    EXPECT_EQ(soundInfoFor(3), three);
    EXPECT_EQ(soundInfoFor(22), nullptr);
    EXPECT_EQ(soundInfoFor(-1), nullptr);

    // A disposed record leaves the table, so no one reads it once freed.
    three->dispose();
    t.ticks(1);
    EXPECT_EQ(sndinfoTable[3], nullptr);
    EXPECT_EQ(hasPuzzleObject("sndinfo3"), 0);

    // The host's closing ends the records it keeps.
    ASSERT_NE(soundInfoFor(5), nullptr);
    t.host()->close();
    t.ticks(2);
    EXPECT_EQ(sndinfoTable[5], nullptr);
}

} // namespace
