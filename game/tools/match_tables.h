#pragma once
// The face-composite tool's fixed data: the suspect records, the parts of
// the composite, the option areas and the seven ways a screen is built.
#include <array>
#include <cstdint>

// ---------------------------------------------------------------- suspects

constexpr int SUSPECT_RECORDS = 15;
constexpr int SUSPECT_RECORD_BYTES = 40;
constexpr uint8_t LIST_END = 0x21;   // '!'
constexpr uint8_t NO_VARIANT = 10;   // no feature has that many variants

// Per record six lists of admitted cels (face, eyes, nose, mouth, hair,
// beard), each ended by LIST_END, then the feature set the record needs;
// the rest of the 40 bytes is 0.
struct SuspectRecord {
    uint8_t bytes[SUSPECT_RECORD_BYTES];
    int16_t picture;   // view of the suspect's picture
    int32_t page;      // the suspect's record page
};
extern const std::array<SuspectRecord, SUSPECT_RECORDS> suspectRecords;

// The feature lists in record order.
enum class RecordList : int { Face, Eyes, Nose, Mouth, Hair, Beard, Count };

// ---------------------------------------------------------------- composite

enum class FeaturePart : int { Face, Mouth, Nose, Eyes, Detail, Hair, Beard, Count };
constexpr int FEATURE_PARTS = static_cast<int>(FeaturePart::Count);

// A part of a fresh composite, in the order it is made.
struct FeatureDefault {
    FeaturePart part;
    int16_t x, y;
    int16_t view, loop;
    int16_t variants;
    int16_t priority;
};
extern const std::array<FeatureDefault, FEATURE_PARTS> featureDefaults;
const FeatureDefault& featureDefault(FeaturePart part);

// The tabs: object name, loop of view 800, place, the part they select.
struct TabRow {
    const char* name;
    int16_t loop;
    int16_t x, y;
    FeaturePart part;
};
constexpr int FEATURE_TABS = 6;
extern const std::array<TabRow, FEATURE_TABS> featureTabs;
const TabRow* tabOf(FeaturePart part);

// ---------------------------------------------------------------- options

enum class OptionGroup : int { Detail, Switch, Hair, FeatureSet, Count };
constexpr int OPTION_GROUPS = static_cast<int>(OptionGroup::Count);

struct OptionArea {
    OptionGroup group;
    int16_t value;
    int16_t x, y, width, height;
};
constexpr int OPTION_AREAS = 11;
extern const std::array<OptionArea, OPTION_AREAS> optionAreas;

// View sets by option value.
constexpr std::array<int16_t, 4> HAIR_VIEWS{805, 806, 804, 807};
constexpr std::array<int16_t, 3> EYES_VIEWS{811, 812, 813};
constexpr std::array<int16_t, 3> FACE_VIEWS{801, 802, 803};
constexpr std::array<int16_t, 3> BEARD_VIEWS{808, 809, 810};

// ---------------------------------------------------------------- ways

enum class MatchWay : int { Number32, FromKat, Number33, ForSubject, Number38, Number39, WithPicture, Count };

// What a screen constructor does after the common part, in its order.
enum class MatchStep : uint8_t { Restore, Subject, FreshComposite, ReportButton, OptionPanel, Song, StartScript, End };

// Where the subject picture comes from and how it is drawn.
enum class SubjectKind : uint8_t {
    SavedPicture,    // the record's picture, enlarged unless view 247
    TrajectoryCamera,// the trajectory tool's camera picture
    OwnSize,         // a picture at its own size
    ImageSlot,       // a slot of the image tool's record
};

enum class MatchReport : uint8_t { Match32, Match33, Match38, Chapter };

struct MatchWayRow {
    MatchWay way;
    int16_t tool;
    std::array<MatchStep, 7> steps;   // ended by End
    SubjectKind subject;
    MatchReport report;
    bool hidesChromeButton;
};
extern const std::array<MatchWayRow, static_cast<int>(MatchWay::Count)> matchWays;
const MatchWayRow& matchWay(MatchWay way);
