#pragma once

namespace platform {

class Clock;
class Display;
class Events;
class Dialogs;
class Settings;
class Machine;
class Processes;
class Log;
class Files;
class Audio;
class MovieSources;
class Fonts;

// Everything the engine may ask of the operating system, gathered once and
// handed to the engine at boot. Two backends fill it: the SDL one (a real
// window, sound and movies) and the headless one (tests and scripted runs).
// A member stays null only while its backend part is not built; the engine
// treats a null audio or movie part as "driver not available".
struct Platform {
    Clock* clock = nullptr;
    Display* display = nullptr;
    Events* events = nullptr;
    Dialogs* dialogs = nullptr;
    Settings* settings = nullptr;
    Machine* machine = nullptr;
    Processes* processes = nullptr;
    Log* log = nullptr;
    Files* files = nullptr;
    Audio* audio = nullptr;
    MovieSources* movies = nullptr;
    Fonts* fonts = nullptr;
};

} // namespace platform
