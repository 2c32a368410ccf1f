/*
 * Loads an installed demo data folder into memory for queries, and records what a walk over game
 * tables finds missing. The DemoCatalogue constructor indexes resource.map by (type, number),
 * takes the first disc's archive name and streamed files from resource.ini, reads that archive
 * whole, and reads movie frame counts from demo.movies. entry() then cuts a resource out of the
 * archive, inflating zlib entries, for viewLoops and textLines. CatalogueGaps holds the catalogue
 * by reference, so the catalogue must outlive it; each check that passes its guard counts itself
 * and reports through gap(). resourcesNamedIn scans sources for integer constants whose names mark
 * them as resources.
 */
#include "tests/tools/demo_catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <zlib.h>

#include "dvelt/gfx/ats.h"
#include "game/framework/rooms/room_music.h"
#include "tools/mkdata/data_builder.h"

namespace fs = std::filesystem;
namespace mk = quorvane::mkdata;

namespace {

// Opening at the end lets tellg give the size; an unopenable file or a short read gives an empty
// vector rather than an error.
std::vector<uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) bytes.clear();
    return bytes;
}

// Little-endian; the caller must keep at + 4 within the vector, as entry() does by checking at + 8
// first.
uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Keys streamed_ and movies_ and their lookups, so "26000.WAV" and "26000.wav" match.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Drops the CR of CRLF lines, so "[CD1]\r" compares equal to "[CD1]".
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

} // namespace

DemoCatalogue::DemoCatalogue(const fs::path& folder) {
    const std::vector<uint8_t> map = readAll(folder / "resource.map");
    std::vector<ResMapEntry> records;
    EXPECT_TRUE(resParseMap(map.data(), map.size(), records)) << folder / "resource.map";
    // The map must be exactly its 4-byte header plus whole records; leftover bytes fail the test.
    EXPECT_EQ(map.size(), 4 + records.size() * kResMapRecordSize) << "resource.map";
    // The top byte of a key is the type and the low 24 bits the number: 0x04000007 becomes type 4,
    // number 7.
    for (const ResMapEntry& e : records)
        // The first entry of a number wins, as in the engine.
        entries_.emplace(std::make_pair(static_cast<int>(e.key >> 24), static_cast<int>(e.key & 0xFFFFFF)), e);

    // resource.ini: under [CD1] the archive's name, then its streamed files.
    std::ifstream ini(folder / "resource.ini");
    std::string line, archive;
    // True only inside the [CD1] section; any other header turns it off, so [CD2]'s archive and
    // files are skipped.
    bool firstDisc = false;
    for (std::string raw; std::getline(ini, raw);) {
        line = trimmed(raw);
        if (line.empty()) continue;
        if (line.front() == '[') {
            firstDisc = line == "[CD1]";
            continue;
        }
        if (!firstDisc) continue;
        // The first line under [CD1] is the archive and the rest are streamed files; with "[CD1]
        // DISC1.ARC [CD2] DISC2.ARC 5.AVI", the archive is DISC1.ARC and nothing is streamed.
        if (archive.empty()) archive = line;
        else streamed_.insert(lower(line));
    }
    EXPECT_FALSE(archive.empty()) << "resource.ini names no archive";
    archive_ = readAll(folder / archive);

    std::ifstream movies(folder / "demo.movies");
    for (std::string raw; std::getline(movies, raw);) {
        std::istringstream words(raw);
        std::string file;
        int frames = 0;
        // Each line is "file frames"; a line that doesn't parse is skipped, and a later line for
        // the same file replaces the earlier one.
        if (words >> file >> frames) movies_[lower(file)] = frames;
    }
    EXPECT_FALSE(movies_.empty()) << "demo.movies";
}

bool DemoCatalogue::has(int type, int number) const { return entries_.count({type, number}) > 0; }

std::vector<uint8_t> DemoCatalogue::entry(int type, int number) const {
    auto it = entries_.find({type, number});
    // Only the first disc's archive is loaded, so a record on any other disc reads as missing.
    if (it == entries_.end() || it->second.disc != 0) return {};
    // The offset points past the archive's disc byte at an 8-byte header of packed then unpacked
    // size; the builder's first entry sits at 1 and its bytes start at 9.
    const size_t at = it->second.offset;
    // Offsets or sizes that run past the archive give an empty result instead of reading beyond
    // it.
    if (at + 8 > archive_.size()) return {};
    const uint32_t packed = u32At(archive_, at), unpacked = u32At(archive_, at + 4);
    if (at + 8 + packed > archive_.size()) return {};
    const uint8_t* bytes = archive_.data() + at + 8;
    if (it->second.method == static_cast<uint8_t>(mk::Packing::Zlib)) {
        std::vector<uint8_t> out(unpacked);
        uLongf size = unpacked;
        // The output is sized to the recorded unpacked size; any inflate failure, including a
        // too-small buffer, reads as missing.
        if (uncompress(out.data(), &size, bytes, packed) != Z_OK) return {};
        out.resize(size);
        return out;
    }
    // Entries that aren't zlib are stored as is, so their packed size is their length.
    return {bytes, bytes + packed};
}

std::vector<int> DemoCatalogue::viewLoops(int number) const {
    const std::vector<uint8_t> bytes = entry(mk::TYPE_VIEW, number);
    std::vector<int> loops;
    if (bytes.empty()) return loops;
    // A view that is missing or fails to parse both give no loops, so CatalogueGaps::view reports
    // the view itself absent.
    AnimationSet* set = atsParse(bytes.data(), bytes.size());
    if (!set) return loops;
    for (int i = 0; i < set->animationCount; ++i) loops.push_back(set->animations[i].frameCount);
    atsFree(set);
    return loops;
}

int DemoCatalogue::textLines(int number) const {
    // Checking has() first tells a missing group (-1) apart from one that is present but empty or
    // unreadable (0).
    if (!has(mk::TYPE_TEXT, number)) return -1;
    const std::vector<uint8_t> bytes = entry(mk::TYPE_TEXT, number);
    // Counts newlines, so a last line with none is not counted: "a\nb" gives 1.
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

bool DemoCatalogue::streams(const std::string& name) const { return streamed_.count(lower(name)) > 0; }

int DemoCatalogue::movieFrames(const std::string& file) const {
    auto it = movies_.find(lower(file));
    return it == movies_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- gaps

void CatalogueGaps::gap(const std::string& where, const std::string& what) {
    // One line per missing thing, however many tables read it.
    if (seen_.insert(what).second) gaps_.push_back(where + ": " + what);
}

void CatalogueGaps::picture(const std::string& where, int number) {
    // Numbers of zero or below mean none and are neither checked nor counted, the same in each
    // number check below.
    if (number <= 0) return;
    ++checked_;
    if (!c_.has(mk::TYPE_PIC, number)) gap(where, "picture " + std::to_string(number));
}

void CatalogueGaps::view(const std::string& where, int number, int loop, int cel) {
    if (number <= 0) return;
    ++checked_;
    const std::vector<int> loops = c_.viewLoops(number);
    const std::string name = "view " + std::to_string(number);
    // Loop and cel are zero-based: with loops {3, 1}, loop 1 cel 1 reports "(1 cels)" and loop 2
    // reports "(2 loops)".
    if (loops.empty()) gap(where, name);
    else if (loop >= static_cast<int>(loops.size()))
        gap(where, name + " loop " + std::to_string(loop) + " (" + std::to_string(loops.size()) + " loops)");
    else if (cel >= loops[static_cast<size_t>(loop)])
        gap(where, name + " loop " + std::to_string(loop) + " cel " + std::to_string(cel) + " (" +
                       std::to_string(loops[static_cast<size_t>(loop)]) + " cels)");
}

void CatalogueGaps::sound(const std::string& where, int number) {
    if (number <= 0) return;
    ++checked_;
    // Either an archive sound or a streamed "<number>.WAV" satisfies it.
    if (!c_.has(mk::TYPE_SOUND, number) && !c_.streams(std::to_string(number) + ".WAV"))
        gap(where, "sound " + std::to_string(number));
}

void CatalogueGaps::streamed(const std::string& where, int number) {
    if (number <= 0) return;
    ++checked_;
    if (!c_.streams(std::to_string(number) + ".WAV")) gap(where, "streamed sound " + std::to_string(number));
}

void CatalogueGaps::song(const std::string& where, int number) {
    if (number <= 0) return;
    ++checked_;
    if (!c_.has(mk::TYPE_MUSIC, number)) gap(where, "song " + std::to_string(number));
}

void CatalogueGaps::ambience(const std::string& where, int number, int mode) {
    if (number <= 0) return;
    ++checked_;
    const std::string name = "ambience " + std::to_string(number);
    if (mode == ROOM_MUSIC_SONG) {
        if (!c_.has(mk::TYPE_MUSIC, number)) gap(where, name + " (song)");
    } else if (mode == ROOM_MUSIC_RESOURCE) {
        if (!c_.has(mk::TYPE_SOUND, number)) gap(where, name + " (sound)");
    } else if (!c_.streams(std::to_string(number) + ".WAV")) {
        gap(where, name + " (streamed)");
    }
}

void CatalogueGaps::text(const std::string& where, int number, int line) {
    if (number <= 0) return;
    ++checked_;
    const int lines = c_.textLines(number);
    if (lines < 0) gap(where, "message group " + std::to_string(number));
    else if (line >= lines)
        gap(where, "message group " + std::to_string(number) + " line " + std::to_string(line) + " (" +
                       std::to_string(lines) + " lines)");
}

void CatalogueGaps::movieRange(const std::string& where, const char* file, int first, int last) {
    if (!file || first < 0) return;
    ++checked_;
    // A reversed range is reported without looking up the movie.
    if (last < first) {
        gap(where, std::string(file) + " frames " + std::to_string(first) + "-" + std::to_string(last) + " (reversed)");
        return;
    }
    const int frames = c_.movieFrames(file);
    // Last must be below the frame count: with 100 frames, 90-100 reports "(100 frames)"; an
    // unlisted movie has 0, so every range reports "not listed".
    if (last >= frames)
        gap(where, std::string(file) + " frames " + std::to_string(first) + "-" + std::to_string(last) + " (" +
                       (frames ? std::to_string(frames) + " frames" : "not listed") + ")");
}

std::string CatalogueGaps::report() const {
    std::string text = std::to_string(gaps_.size()) + " missing from the demo catalogue:\n";
    for (const std::string& g : gaps_) text += "  " + g + "\n";
    return text;
}

// ---------------------------------------------------------------- sources

namespace {

// The kind a constant's name gives: its last kind word ("kSoundsHeldToExit"
// holds sounds); 0 for none, or when the name ends in a word that makes it a
// place, a priority or a setting of one ("kHeldViewX", "kSongTempo").
char kindOfName(const std::string& name) {
    static const std::map<std::string, char> kKinds = {
        {"View", 'v'},  {"Views", 'v'}, {"Sound", 's'},   {"Sounds", 's'},   {"Music", 's'},
        {"Song", 'm'},  {"Songs", 'm'}, {"Picture", 'p'}, {"Pictures", 'p'}, {"Messages", 't'},
    };
    static const std::set<std::string> kNotAResource = {"X", "Y", "Priority", "Tempo", "Volume", "Endless",
                                                        "From", "Line", "Type", "Loop", "Cel"};
    // Only names of the form k followed by a capital are considered.
    if (name.size() < 2 || name[0] != 'k' || !std::isupper(static_cast<unsigned char>(name[1]))) return 0;
    std::vector<std::string> words;
    // Splits at each capital and drops underscores: "kKeptViews" gives Kept, Views.
    for (size_t i = 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) || words.empty()) words.emplace_back();
        if (c != '_') words.back() += static_cast<char>(c);
    }
    if (kNotAResource.count(words.back())) return 0;
    char kind = 0;
    // Each kind word overwrites the last, so the final one decides; note that Music counts as a
    // sound ('s'), not a song.
    for (const std::string& w : words)
        if (auto it = kKinds.find(w); it != kKinds.end()) kind = it->second;
    return kind;
}

} // namespace

std::vector<NamedResource> resourcesNamedIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".cpp") files.push_back(e.path());
    // Sorting gives path order whatever order the directory walk yields.
    std::sort(files.begin(), files.end());
    // A constant declaration: its type, then one or more "name = value" or
    // "name[] = {values}" parts up to the semicolon.
    static const std::regex kDeclaration(R"(constexpr\s+(?:int|int16_t|int32_t|uint16_t|uint32_t)\s+([^;]*);)");
    // Only decimal literals and braced lists match; a constant set from another name yields
    // nothing.
    static const std::regex kPart(R"((k\w+)\s*(?:\[[^\]]*\])?\s*=\s*(\{[^}]*\}|-?\d+))");
    static const std::regex kNumber(R"(-?\d+)");
    std::vector<NamedResource> found;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // Relative to the folder's parent, so each place starts with the folder's own name, as in
        // "game/rooms/...".
        const std::string shown = fs::relative(file, folder.parent_path()).string();
        for (auto d = std::sregex_iterator(source.begin(), source.end(), kDeclaration); d != std::sregex_iterator(); ++d) {
            const std::string parts = (*d)[1];
            for (auto p = std::sregex_iterator(parts.begin(), parts.end(), kPart); p != std::sregex_iterator(); ++p) {
                const std::string name = (*p)[1], values = (*p)[2];
                const char kind = kindOfName(name);
                if (!kind) continue;
                // Every number in a braced list is its own entry: "kKeptViews[] = {904, 909}"
                // gives two views.
                for (auto n = std::sregex_iterator(values.begin(), values.end(), kNumber); n != std::sregex_iterator(); ++n)
                    found.push_back({shown + " " + name, kind, std::stoi((*n)[0])});
            }
        }
    }
    return found;
}
