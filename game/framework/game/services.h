#pragma once
// What the framework uses of the areas built on top of it: the action
// sequences and the home-front rooms. Those areas are built
// after the framework, so the framework calls them through this table; the
// boot installs stand-ins first, and each area replaces its entries with its
// own functions from its boot call. No entry is ever null after
// installStandInServices().
#include <cstdint>
#include <string>

class Object;
class Room;
class Script;

struct GameServices {
    // The game-over room for a reason (0 only the restore and quit buttons,
    // 1 jail, 2 and 3 dead, 4 fired, 5 end of the game).
    Room* (*makeGameOverRoom)(int reason);
    // The world map rebuilds its display for a region; mapRoom is the current room.
    void (*mapBuildRegion)(Room* mapRoom, int region);
    // The interrogation; opens its own tool host.
    Object* (*makeYingInterrogation)();

    // A tool that holds the screen (the sound-analysis movie, the knee
    // viewer) is busy.
    bool (*toolScreenBusy)();
};

extern GameServices gameServices;

// Puts every entry of the table back to its stand-in. Called by the boot
// before the areas install their own.
void installStandInServices();

// Globals owned by the areas above but read and saved by the framework.
extern Object* currentGun;          // the gun of a shooting sequence; none elsewhere
extern int16_t MapRegion;           // the world map's region and intro variant
extern int16_t MapVariant;
// Whether the world map builds a region of this code (2-10, 12-14, 19). Any
// other code builds nothing: the map would wait for a film that never comes,
// with the controls off, so a save that names the map in one is damaged.
bool isMapRegion(int code);
extern int16_t mapEnterBlank;       // the map blanks its first picture on entry; rooms clear it
// The world map's own song, played on the engine outside gameMusic: its
// engine handle (-1 when none) and song number. The map keeps them; a tool
// opened over the map stops the song and restarts the track when it closes.
struct MapSong {
    int handle = -1;
    int track = 0;
};
extern MapSong mapSong;

// What the stand-ins (these and the interface's) have been asked to do,
// newest last, so that tests can see the framework called them ("gameOver 4",
// "targetBriefing", ...).
void noteStandInCall(std::string what);
const char* standInServiceCall(int index);   // null past the end
int standInServiceCallCount();
void standInServiceCallsClear();
