#pragma once
// Scripts as tables of named steps. State n runs row n of the table: first
// the plain settings of the row (controls off or on, a flag set or cleared),
// then its C++ step function when it has one (branches and anything the
// table cannot say), then the way the step ends, which leads to the next
// cue:
//
//   constexpr Step kSteps[] = {
//       step::blockAndWait(120),
//       step::movie("60000.avi", MOVIE_DOUBLE_CLOSE),
//       step::switchRoom("Rm60500"),
//   };
//   room->attachScript(new StepScript("JailScript60000", kSteps));
//
// A row may hang on a story flag: with `whenFlag` clear, the row `otherwise`
// points to runs in its place (the common branch, kept in the table so that
// its movie ranges can be checked). Other branches are plain C++ in a step
// function.
//
// A step that ends the room (a room switch) deletes the script with it;
// deferred deletion keeps the running step safe. Past its last row a script
// waits for nothing.
#include <cstdint>
#include <span>

#include "game/framework/movie/movie.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_step.h"

class Room;
class Sound;
class StepScript;

using StepAction = void (*)(StepScript& script);

inline constexpr int NO_FLAG = -1;

enum class StepEnd : uint8_t {
    Outside,      // an outside cue (or what the step function started) leads on
    Ticks,        // waits `count` ticks
    Seconds,      // waits `count` seconds
    Cycles,       // waits `count` cycles
    Movie,        // plays `file` (frames first-last when given) with the script as client
    Sound,        // plays sound `count` with the script as client; goes on when it cannot
    Mail,         // sends video mail `subject` (movie `file`, flag `count`) to cue the script once read
    SwitchRoom,   // builds room `file` and switches to it
    CueSelf,      // goes straight on to the next step
    Dispose,      // the script ends; its caller is cued
};

struct Step {
    int whenFlag = NO_FLAG;      // this row while the flag is set, else *otherwise
    const Step* otherwise = nullptr;
    // The row where a capture, a death or a game over begins (the step a
    // timer runs out into, the death film): before anything else of the
    // row, the ending begins with this script as its runner (game_over.h).
    bool ending = false;
    bool block = false;          // MainGame.blockInput (controls off, wait cursor)
    bool controlsOn = false;     // User.setControls(1)
    int setFlag = NO_FLAG;
    int clearFlag = NO_FLAG;
    StepAction run = nullptr;
    StepEnd end = StepEnd::Outside;
    int count = 0;
    const char* file = nullptr;  // the movie, or the room of SwitchRoom
    int first = -1, last = -1;   // a frame range, counted from 0; -1: the whole movie
    int mode = MOVIE_DOUBLE_CLOSE;
    int restore = 0;             // Movie.play's last argument
    const char* subject = nullptr;   // a mail's subject
};

// Makers for the common rows.
namespace step {
constexpr Step wait(int ticks) { return {.end = StepEnd::Ticks, .count = ticks}; }
constexpr Step waitSeconds(int seconds) { return {.end = StepEnd::Seconds, .count = seconds}; }
constexpr Step blockAndWait(int ticks) { return {.block = true, .end = StepEnd::Ticks, .count = ticks}; }
constexpr Step movie(const char* file, int mode, int restore = 0) {
    return {.end = StepEnd::Movie, .file = file, .mode = mode, .restore = restore};
}
constexpr Step range(const char* file, int first, int last, int mode, int restore = 0) {
    return {.end = StepEnd::Movie, .file = file, .first = first, .last = last, .mode = mode, .restore = restore};
}
constexpr Step sound(int number) { return {.end = StepEnd::Sound, .count = number}; }
// The step ends when the mail has been read and the computer screen closes.
constexpr Step mail(const char* subject, const char* movie, int flag) {
    return {.end = StepEnd::Mail, .count = flag, .file = movie, .subject = subject};
}
constexpr Step switchRoom(const char* room) { return {.end = StepEnd::SwitchRoom, .file = room}; }
constexpr Step call(StepAction run, StepEnd end = StepEnd::Outside) { return {.run = run, .end = end}; }
// `row` while `flag` is set, else `otherwise`.
constexpr Step ifFlag(int flag, Step row, const Step& otherwise) {
    row.whenFlag = flag;
    row.otherwise = &otherwise;
    return row;
}
constexpr Step setFlag(int flag, StepEnd end = StepEnd::CueSelf) { return {.setFlag = flag, .end = end}; }
constexpr Step cueSelf() { return {.end = StepEnd::CueSelf}; }
// `row` as the row where an ending begins.
constexpr Step ending(Step row) {
    row.ending = true;
    return row;
}
constexpr Step dispose() { return {.end = StepEnd::Dispose}; }
} // namespace step

// A script's name and its rows; rooms list theirs in their RoomTable.
struct ScriptTable {
    const char* name;   // "NewspaperScript1270"
    std::span<const Step> steps;
};

class StepScript : public Script {
public:
    StepScript(const char* scriptName, std::span<const Step> steps);
    explicit StepScript(const ScriptTable& table) : StepScript(table.name, table.steps) {}
    ~StepScript() override;   // its sound forgets it and stops

    void enterState(int previous) override;

    // For step functions.
    Room* room() const;   // the client when it is a room
    void playMovie(const char* file, int mode, int restore = 0);
    void playRange(const char* file, int first, int last, int mode, int restore = 0);
    // The movie over the whole screen, cueing the script at its end; without
    // a movie object nothing plays.
    void playFull(const char* file);
    void playSound(int number, SoundFrom from = SoundFrom::Memory);
    // The script's sound goes (stopped, its client forgotten); the next sound
    // step builds a new one.
    void freeSound();
    int stepCount() const { return static_cast<int>(steps_.size()); }

private:
    void finish(const Step& row);

    std::span<const Step> steps_;
    // Built by the first sound step and owned; weak, because a script that
    // outlives the scene (one on the game object) ends after the sounds.
    ObjectRef<Sound> sound_;
};
