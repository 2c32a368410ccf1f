#include "dvelt/res/resfiles.h"

#include <cctype>

#include "dvelt/shell/bytes.h"
#include "dvelt/shell/nocase.h"

namespace {

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && nocaseEqualN(text.c_str(), prefix, n);
}

} // namespace

bool resParseMap(const uint8_t* data, size_t size, std::vector<ResMapEntry>& entries) {
    entries.clear();
    if (!data || size < 4) return false;
    uint64_t count = bytesLE32(data);
    if (count > (size - 4) / kResMapRecordSize) return false;
    entries.reserve(static_cast<size_t>(count));
    const uint8_t* p = data + 4;
    for (uint64_t i = 0; i < count; ++i, p += kResMapRecordSize)
        entries.push_back({bytesLE32(p), bytesLE32(p + 4), p[8], p[9]});
    return true;
}

// Lines as the set-up files are read: a line ends at a line feed, a zero
// byte or the end of the data; carriage returns and tabs are dropped; at
// most `limit` characters are kept.
static std::vector<std::string> resSplitLines(const uint8_t* data, size_t size, size_t limit) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;   // bytes read since the last terminator
    for (size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n' || c == '\0') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            continue;
        }
        open = true;
        if (c == '\r' || c == '\t') continue;
        if (line.size() < limit) line.push_back(c);
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

ResIniStatus resParseIni(const uint8_t* data, size_t size, ResDiscList& list) {
    list = {};
    std::vector<std::string> lines = resSplitLines(data, size, kResIniLineLimit);
    if (lines.size() < 2) return ResIniStatus::Unreadable;
    if (!nocaseEqual(lines[0].c_str(), "[RESOURCE_DRIVE]")) return ResIniStatus::BadHeader;
    size_t eq = lines[1].find('=');
    if (eq == std::string::npos) return ResIniStatus::Unreadable;
    size_t start = lines[1].find_first_not_of(' ', eq + 1);
    list.drive = start == std::string::npos ? std::string() : lines[1].substr(start);

    int disc = -1;
    bool wantArchive = false;
    for (size_t i = 2; i < lines.size(); ++i) {
        std::string line = upper(lines[i]);
        if (wantArchive) {   // the line after a header, empty or not
            list.archives.push_back(line);
            wantArchive = false;
            continue;
        }
        if (startsWithNoCase(line, "[CD")) {
            if (disc + 1 >= kResMaxDiscs) break;
            ++disc;
            wantArchive = true;
            continue;
        }
        if (disc < 0 || line.empty()) continue;
        if (list.streamed.size() >= kResMaxStreamedNames) return ResIniStatus::TooManyNames;
        list.streamed.push_back({line, disc});
    }
    // A header on the last line still opens a disc, one without an archive.
    if (wantArchive) list.archives.emplace_back();
    return ResIniStatus::Ok;
}

void resParseWhere(const uint8_t* data, size_t size, std::array<std::string, KIND_COUNT>& folders) {
    static const char* const kWords[KIND_COUNT] = {"PIC", "VIEW", "SOUND", "TEXT", "AVI", "HTM", "FACE"};
    for (auto& folder : folders) folder.clear();
    for (const std::string& raw : resSplitLines(data, size, kResIniLineLimit)) {
        std::string line = upper(raw);
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the keyword before '=' names the kind: a folder such as
        // D:\PICS must not decide which kind a VIEW line sets.
        std::string keyword = line.substr(0, eq);
        int kind = -1;
        for (int k = 0; k < KIND_COUNT && kind < 0; ++k)
            if (keyword.find(kWords[k]) != std::string::npos) kind = k;
        if (kind < 0) continue;
        size_t start = line.find_first_not_of(' ', eq + 1);
        std::string folder;
        if (start != std::string::npos) {
            for (size_t i = start; i < line.size(); ++i) {
                unsigned char c = static_cast<unsigned char>(line[i]);
                if (std::isalnum(c) || c == '.' || c == ':' || c == '\\') folder.push_back(static_cast<char>(c));
            }
        }
        folders[static_cast<size_t>(kind)] = folder;
    }
}
