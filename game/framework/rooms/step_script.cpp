/*
 * Runs a script from a table of Step rows. Each enterState uses the current state as the row index
 * and follows the row's otherwise links while its flag is clear. It then applies the row's ending,
 * input and flag settings, calls its step function, and lets finish arrange how the step ends: a
 * timer, movie, sound, mail, room switch, self-cue or disposal. The script owns at most one Sound,
 * built by the first sound step and reused after that.
 */
#include "game/framework/rooms/step_script.h"

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"

StepScript::StepScript(const char* scriptName, std::span<const Step> steps) : steps_(steps) { name = scriptName; }

StepScript::~StepScript() { freeSound(); }

void StepScript::freeSound() {
    Sound* s = sound_.get();
    // The reference is dropped before the sound is destroyed, and the sound's client is cleared,
    // so the sound cannot cue this script afterwards.
    sound_ = nullptr;
    if (!s) return;
    s->client = nullptr;
    objDestroy(s);
}

Room* StepScript::room() const { return dynamic_cast<Room*>(client.get()); }

void StepScript::enterState(int) {
    // A state past the last row, or a negative one, does nothing, so the script waits for an
    // outside cue.
    if (state < 0 || state >= stepCount()) return;
    const Step* chosen = &steps_[static_cast<size_t>(state)];
    // Links may chain: each row whose flag is clear gives way to its otherwise row, until a row
    // has no flag or no fallback. Missing storyFlags counts as clear. For example, a row with
    // whenFlag 5 and flag 5 clear runs the row its otherwise points to.
    while (chosen->whenFlag != NO_FLAG && chosen->otherwise && !(storyFlags && storyFlags->test(chosen->whenFlag)))
        chosen = chosen->otherwise;
    const Step& row = *chosen;
    if (row.ending) beginEnding(this);
    if (row.block && gameObject) gameObject->blockInput();
    if (row.controlsOn && currentUser) currentUser->setControls(1);
    if (row.setFlag != NO_FLAG && storyFlags) storyFlags->set(row.setFlag);
    if (row.clearFlag != NO_FLAG && storyFlags) storyFlags->clear(row.clearFlag);
    // Comparing the state before and after the step function detects one that called cue or
    // changed state itself, so finish does not add a second ending.
    const int stateBefore = state;
    if (row.run) row.run(*this);
    // A step function that moved the script on (or ended it) has said how it ends.
    if (state != stateBefore || isDoomed()) return;
    finish(row);
}

void StepScript::finish(const Step& row) {
    switch (row.end) {
    case StepEnd::Outside: break;
    case StepEnd::Ticks: ticks = row.count; break;
    case StepEnd::Seconds: seconds = row.count; break;
    case StepEnd::Cycles: cycles = row.count; break;
    case StepEnd::Movie:
        // A first frame of 0 or more selects the given range; the default of -1 plays the whole
        // movie.
        if (row.first >= 0) playRange(row.file, row.first, row.last, row.mode, row.restore);
        else playMovie(row.file, row.mode, row.restore);
        break;
    case StepEnd::Sound: playSound(row.count); break;
    case StepEnd::Mail:
        // A null subject or file is passed as an empty string.
        VideoMail::sendWithCue(row.subject ? row.subject : "", row.file ? row.file : "", row.count, this);
        break;
    case StepEnd::SwitchRoom: kitSwitchRoom(row.file); break;
    case StepEnd::CueSelf: cue(); break;
    case StepEnd::Dispose: dispose(); break;
    }
}

void StepScript::playMovie(const char* file, int mode, int restore) {
    if (gameMovie) gameMovie->play(file, this, 0, mode, restore);
    else cue();
}

void StepScript::playRange(const char* file, int first, int last, int mode, int restore) {
    if (gameMovie) gameMovie->setRange(first, last);
    playMovie(file, mode, restore);
}

void StepScript::playFull(const char* file) {
    if (gameMovie) gameMovie->playFull(file, this);
}

void StepScript::playSound(int number, SoundFrom from) {
    // Later sound steps reuse the same Sound until freeSound drops it.
    if (!sound_) sound_ = new Sound;
    playSoundThenCue(sound_.get(), number, this, from);
}
