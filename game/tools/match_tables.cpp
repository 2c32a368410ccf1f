/*
 * Builds the composite tool's fixed tables: fifteen packed suspect records, per-part composite
 * defaults, six tabs, eleven option areas and one row per screen-building way. record() packs six
 * cel lists into the byte layout the header describes, at compile time. featureDefault and tabOf
 * search their tables by part, while matchWay indexes its table directly by enum value, so row
 * order there matters.
 */
#include "game/tools/match_tables.h"

#include <initializer_list>

namespace {

using Bytes = std::initializer_list<uint8_t>;

// Lays the six lists and the set byte out as the 40-byte record.
constexpr SuspectRecord record(Bytes face, Bytes eyes, Bytes nose, Bytes mouth, Bytes hair, Bytes beard,
                               uint8_t set, int16_t picture, int32_t page) {
    // Value-initialising zeroes every byte, which leaves the tail after the set byte at 0 as the
    // layout requires.
    SuspectRecord r{};
    int at = 0;
    for (Bytes list : {face, eyes, nose, mouth, hair, beard}) {
        for (uint8_t value : list) r.bytes[at++] = value;
        // Each list gets its own terminator, so the first record, with lists of 4, 4, 7, 5, 1 and
        // 1 values, fills bytes 0 to 27 and puts its set byte at 28; the longest record here puts
        // it at 31.
        r.bytes[at++] = LIST_END;
    }
    r.bytes[at] = set;
    r.picture = picture;
    r.page = page;
    return r;
}

// X is NO_VARIANT, a value the header says no feature reaches, so a list holding only X admits no
// cel of that feature.
constexpr uint8_t X = NO_VARIANT;

} // namespace

// Being constexpr, every record() call here runs at compile time; the result is then copied into
// the exported array.
constexpr std::array<SuspectRecord, SUSPECT_RECORDS> kSuspects{{
    record({0, 1, 3, 4}, {0, 2, 3, 4}, {0, 1, 3, 4, 5, 6, 7}, {0, 1, 3, 4, 5}, {1}, {0}, 0, 814, 99021),
    record({X, 4}, {3, 4, 1}, {6, 7}, {1}, {4}, {0}, 0, 817, 98610),
    record({X, 3}, {2}, {1, 5, 7}, {1, 4}, {3}, {0}, 0, 822, 98611),
    record({X}, {1}, {0, 1, 7}, {4, 0, 1}, {3}, {0}, 0, 819, 98612),
    record({X}, {X}, {X}, {X}, {0}, {0}, 0, 820, 99021),
    record({X}, {0, 4}, {1, 5, 7}, {0, 3, 2, 4}, {0, 1}, {2}, 0, 825, 98613),
    record({X}, {X}, {X}, {X}, {X}, {X}, 0, 829, 99021),
    record({X}, {X}, {X}, {X}, {X}, {X}, 0, 815, 99021),
    record({X}, {X}, {X}, {X}, {X}, {X}, 1, 830, 99021),
    record({X, 4}, {3}, {3, 5, 6, 7}, {5}, {3}, {0}, 0, 826, 98614),
    record({0, 1, 3, 4}, {0, 2, 4}, {0, 1, 3, 4, 5, 6, 7}, {0, 2, 3, 1, 4, 5}, {2, 3, 4}, {0, 5}, 0, 821, 99405),
    record({0, 1, 3, 4}, {6}, {0, 1, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}, {3, 4}, {0}, 0, 823, 99907),
    record({2}, {0, 2, 4}, {0, 1, 3, 4, 5, 6, 7, 8}, {1, 2, 0, 3, 4, 5}, {3}, {5}, 0, 818, 99902),
    record({1, 2, 3}, {1}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 3, 4, 5}, {0, 1}, {0}, 0, 816, 99903),
    record({0, 1, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}, {5}, {0}, 0, 824, 99905),
}};
const std::array<SuspectRecord, SUSPECT_RECORDS> suspectRecords = kSuspects;

const std::array<FeatureDefault, FEATURE_PARTS> featureDefaults{{
    {FeaturePart::Face, 348, 116, 801, 0, 6, 3},
    {FeaturePart::Mouth, 390, 246, 801, 1, 6, 9},
    {FeaturePart::Nose, 395, 203, 801, 2, 8, 8},
    {FeaturePart::Eyes, 367, 183, 811, 0, 7, 5},
    {FeaturePart::Detail, 387, 197, 828, 1, 6, 4},   // loop: detailChoice at construction
    {FeaturePart::Hair, 327, 99, 805, 0, 6, 6},
    {FeaturePart::Beard, 362, 209, 808, 0, 8, 7},
}};

// Linear search by part; a part with no row, such as Count, gets the Face row because it sits
// first.
const FeatureDefault& featureDefault(FeaturePart part) {
    for (const FeatureDefault& row : featureDefaults)
        if (row.part == part) return row;
    return featureDefaults[0];
}

const std::array<TabRow, FEATURE_TABS> featureTabs{{
    {"face", 0, 268, 85, FeaturePart::Face},
    {"hair", 1, 268, 127, FeaturePart::Hair},
    {"eyes", 2, 268, 169, FeaturePart::Eyes},
    {"nose", 3, 268, 211, FeaturePart::Nose},
    {"mouth", 4, 268, 253, FeaturePart::Mouth},
    {"beard", 5, 268, 295, FeaturePart::Beard},
}};

// Detail has no tab, so tabOf(FeaturePart::Detail) returns nullptr and callers must check for it.
const TabRow* tabOf(FeaturePart part) {
    for (const TabRow& row : featureTabs)
        if (row.part == part) return &row;
    return nullptr;
}

// Rows are not in value order: in the Detail group value 0 sits at x 154, between values 1 and 2,
// so lookups must read the value field, not the row index.
const std::array<OptionArea, OPTION_AREAS> optionAreas{{
    {OptionGroup::Detail, 1, 96, 310, 50, 15},
    {OptionGroup::Detail, 0, 154, 310, 50, 15},
    {OptionGroup::Detail, 2, 211, 310, 50, 15},
    {OptionGroup::Switch, 0, 96, 356, 78, 15},
    {OptionGroup::Switch, 1, 180, 356, 78, 15},
    {OptionGroup::Hair, 1, 154, 287, 50, 15},
    {OptionGroup::Hair, 0, 96, 287, 50, 15},
    {OptionGroup::Hair, 2, 211, 287, 50, 15},
    {OptionGroup::FeatureSet, 0, 96, 333, 50, 15},
    {OptionGroup::FeatureSet, 1, 154, 333, 50, 15},
    {OptionGroup::FeatureSet, 2, 211, 333, 50, 15},
}};

namespace {
using S = MatchStep;
// Pads each step list to its seven slots; FromKat's six steps still leave one End.
constexpr S E = S::End;
} // namespace

// Rows must stay in MatchWay order because matchWay indexes by enum value. Each row either starts
// with Restore or includes FreshComposite, and only the two tool-32 and two tool-39 rows set
// hidesChromeButton.
const std::array<MatchWayRow, static_cast<int>(MatchWay::Count)> matchWays{{
    {MatchWay::Number32, 32, {S::Restore, S::Subject, S::ReportButton, S::OptionPanel, S::Song, E, E},
     SubjectKind::SavedPicture, MatchReport::Match32, true},
    {MatchWay::FromKat, 32,
     {S::Subject, S::FreshComposite, S::ReportButton, S::OptionPanel, S::Song, S::StartScript, E},
     SubjectKind::TrajectoryCamera, MatchReport::Match32, true},
    {MatchWay::Number33, 33, {S::Restore, S::Subject, S::ReportButton, E, E, E, E}, SubjectKind::ImageSlot,
     MatchReport::Match33, false},
    {MatchWay::ForSubject, 33, {S::Subject, S::FreshComposite, S::ReportButton, E, E, E, E}, SubjectKind::ImageSlot,
     MatchReport::Match33, false},
    {MatchWay::Number38, 38, {S::Restore, S::Subject, S::ReportButton, S::Song, E, E, E}, SubjectKind::ImageSlot,
     MatchReport::Match38, false},
    {MatchWay::Number39, 39, {S::Restore, S::OptionPanel, S::Subject, S::ReportButton, E, E, E},
     SubjectKind::OwnSize, MatchReport::Chapter, true},
    {MatchWay::WithPicture, 39, {S::Subject, S::OptionPanel, S::FreshComposite, S::ReportButton, E, E, E},
     SubjectKind::OwnSize, MatchReport::Chapter, true},
}};

// The way must come before Count, since it is used directly as the index.
const MatchWayRow& matchWay(MatchWay way) { return matchWays[static_cast<int>(way)]; }
