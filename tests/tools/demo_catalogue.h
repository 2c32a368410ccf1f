#pragma once
// The demo data folder as the engine finds it: which resources its archive
// holds (a view's loops and cels, a message group's lines), which files it
// streams and how long its movies are. A test walks the game's tables
// against it; whatever is missing the engine would make up as a placeholder
// (a one-loop view, a short movie) and a scenario would run on that instead.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dvelt/res/resfiles.h"

class DemoCatalogue {
public:
    // Reads resource.map, resource.ini, the first disc's archive and
    // demo.movies; a folder it cannot read fails the calling test.
    explicit DemoCatalogue(const std::filesystem::path& folder);

    bool has(int type, int number) const;
    // The cels of each loop of a view; empty when the archive lacks it.
    std::vector<int> viewLoops(int number) const;
    // Lines of a message group; -1 when the archive lacks it.
    int textLines(int number) const;
    // A streamed file by name ("26000.WAV"), any case.
    bool streams(const std::string& name) const;
    // Frames of a movie by file name, any case; 0 when the catalogue does
    // not list it (the engine's short stand-in).
    int movieFrames(const std::string& file) const;

private:
    std::vector<uint8_t> entry(int type, int number) const;

    std::map<std::pair<int, int>, ResMapEntry> entries_;
    std::vector<uint8_t> archive_;
    std::set<std::string> streamed_;
    std::map<std::string, int> movies_;
};

// What a walk over tables found missing, one line per gap, named by where it
// was read ("Rm7000: view 7001 loop 1 (2 loops)").
class CatalogueGaps {
public:
    explicit CatalogueGaps(const DemoCatalogue& catalogue) : c_(catalogue) {}

    void picture(const std::string& where, int number);
    void view(const std::string& where, int number, int loop, int cel);
    void sound(const std::string& where, int number);
    // A file the game only ever streams ("95055.WAV"), and a song.
    void streamed(const std::string& where, int number);
    void song(const std::string& where, int number);
    // A room's ambience as it plays on the default sound option: a streamed
    // file, a sound resource or a song, by the room's music mode.
    void ambience(const std::string& where, int number, int mode);
    void text(const std::string& where, int number, int line);
    void movieRange(const std::string& where, const char* file, int first, int last);

    const std::vector<std::string>& gaps() const { return gaps_; }
    int checked() const { return checked_; }
    std::string report() const;

private:
    void gap(const std::string& where, const std::string& what);

    const DemoCatalogue& c_;
    std::vector<std::string> gaps_;
    std::set<std::string> seen_;
    int checked_ = 0;
};

// A resource number a game source names in a constant of its own
// ("constexpr int kDrawerSound = 2211;", "kKeptViews[] = {904, 909}"): the
// constant's name says its kind by the last of its words that is View,
// Sound, Music, Song, Picture, Messages or a plural of one.
struct NamedResource {
    std::string where;   // "game/rooms/home/razer_place.cpp kDrawerSound"
    char kind;           // 'v' view, 's' sound, 'm' song, 'p' picture, 't' message group
    int number;
};
// Every such constant of the .cpp files under `folder`, in path order.
std::vector<NamedResource> resourcesNamedIn(const std::filesystem::path& folder);
