#pragma once
// The three set-up files of the resource module, parsed from bytes in
// memory: "resource.map", "resource.ini" and "\where". Every read is checked
// against the size; bad data gives a status, never a read past the end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ResMapEntry {
    uint32_t key;      // type << 24 | number
    uint32_t offset;   // of the entry in its disc's archive
    uint8_t method;    // 0 stored, 1 empty, 2 zlib
    uint8_t disc;      // from 0
};

constexpr size_t kResMapRecordSize = 10;
constexpr int kResMaxDiscs = 32;
constexpr size_t kResMaxStreamedNames = 2100;
constexpr size_t kResIniLineLimit = 127;

inline uint32_t resKey(int type, int number) {
    return (static_cast<uint32_t>(type) << 24) | (static_cast<uint32_t>(number) & 0x00FFFFFFu);
}

// False when the file is shorter than its count says.
bool resParseMap(const uint8_t* data, size_t size, std::vector<ResMapEntry>& entries);

struct ResStreamedLine {
    std::string name;   // upper-cased line, without the drive
    int disc;
};

struct ResDiscList {
    std::string drive;                      // as written after '='
    std::vector<std::string> archives;      // per disc: upper-cased line, without the drive
    std::vector<ResStreamedLine> streamed;
};

enum class ResIniStatus { Ok, Unreadable, BadHeader, TooManyNames };
ResIniStatus resParseIni(const uint8_t* data, size_t size, ResDiscList& list);

// The kinds "\where" can name, in the order its words are tried.
enum ResKind : int { KIND_PIC, KIND_VIEW, KIND_SOUND, KIND_TEXT, KIND_AVI, KIND_HTM, KIND_FACE, KIND_COUNT };
// Folders per kind; a kind the file does not name stays empty.
void resParseWhere(const uint8_t* data, size_t size, std::array<std::string, KIND_COUNT>& folders);

