#pragma once
// The saved-game file (.sgm) as a record: its byte layout (little-endian; a
// string is its characters and one NUL) and the checks a file must pass
// before anything of the game is touched. Pure bytes in and out, so the
// reader can be fuzzed on its own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int SAVE_FLAG_WORDS = 25;
constexpr int SAVE_TRACKED_FLAGS = 51;
constexpr int SAVE_PLOT_EVENTS = 22;
constexpr int SAVE_PC_TOOLS = 10;
// The two computer words that name a puzzle rather than switch a button on.
constexpr int SAVE_PC_TOOL_IMAGE_PUZZLE = 2;
constexpr int SAVE_PC_TOOL_CIPHER = 5;
constexpr int SAVE_MAX_ITEMS = 32;          // inventory indexes 0..31
constexpr int SAVE_MAX_PHOTO_RECORDS = 30;
constexpr size_t SAVE_ROOM_NAME_MAX = 255;
constexpr size_t SAVE_SUBJECT_MAX = 127;    // subjects and attachment titles
constexpr size_t SAVE_MOVIE_MAX = 99;

struct SavedAttachment {
    std::string title;
    int32_t page = 0;
    uint16_t flag = 0;
    bool operator==(const SavedAttachment&) const = default;
};

struct SavedMail {
    std::string subject;
    int16_t kind = 0;           // 0 video, 1 text, 2 voice
    uint32_t created = 0;
    uint16_t flag = 0;
    uint16_t delay = 0;
    std::string movie;                          // video
    std::optional<SavedAttachment> attachment;  // video
    int32_t page = 0;                           // text
    int32_t sound = 0;                          // voice
    int32_t picture = 0;                        // voice
    bool operator==(const SavedMail&) const = default;
};

struct SavedPlotEvent {
    int32_t trigger = 0;
    int32_t due = 0;
    bool operator==(const SavedPlotEvent&) const = default;
};

// One placed element of the printed photo: x, y, view, loop, cel,
// horizontal scale, vertical scale.
using PhotoElement = std::array<int32_t, 7>;

// The objects a piece may name: the photo doctoring tool's palette (views
// 701 and 702 loops 1-4 cels 0-2, view 703 loop 1 cels 0-5).
bool isPaletteObject(int view, int loop, int cel);
// A piece the printed photo can show: a palette object, x and y within
// +-512, scales within 0-65535.
bool photoPieceValid(const PhotoElement& piece);

struct SaveRecord {
    std::array<uint32_t, SAVE_FLAG_WORDS> flagWords{};
    std::string room;
    std::string previousRoom;
    uint32_t gameClock = 0;
    int16_t mapRegion = 0;
    int16_t mapVariant = 0;
    std::array<int32_t, SAVE_TRACKED_FLAGS> trackedFlags{};
    std::array<SavedPlotEvent, SAVE_PLOT_EVENTS> plotEvents{};
    uint32_t progressCount = 0;
    std::vector<int16_t> items;        // ascending
    std::vector<SavedMail> inbox;      // inbox order, newest first
    std::vector<SavedMail> archive;
    std::array<int16_t, SAVE_PC_TOOLS> pcTools{};
    int16_t suiteState = 0;
    int16_t suiteExitState = 0;
    uint32_t progressThreshold = 0;
    bool photoPresent = false;
    std::vector<PhotoElement> photo;   // written only when present
    int32_t reportCode = -1;
    bool operator==(const SaveRecord&) const = default;
};

std::vector<uint8_t> saveRecordBytes(const SaveRecord& record);

// The image-puzzle word is 0, 31 or 34-37 and the cipher word 0 or 41-48;
// the other computer words take any value.
bool pcToolsWordsValid(const std::array<int16_t, SAVE_PC_TOOLS>& words);

// Reads and checks a whole file. Nothing is accepted that the game could not
// take as it stands: a string without its NUL or longer than its field, item
// indexes out of 0..31 or not ascending, negative counts, unknown mail kinds,
// flags outside 0..799, a map variant outside 0..2, table entries that are
// neither flags nor the tables' markers, more than 30 photo records or one
// that photoPieceValid refuses, a
// computer puzzle word naming no puzzle (see pcToolsWordsValid), or bytes
// after the last field. On failure `why` (when given) names the field.
std::optional<SaveRecord> parseSaveRecord(const uint8_t* data, size_t size, std::string* why = nullptr);
