#pragma once
// Typewriter reading, as the report forms show their text: each line is
// typed one letter every 2 ticks to the sound of keys, then replaced by its
// ordinary run, and reading goes on until the text ends, the form shows a
// choice list, or a line is being typed.
#include "game/framework/objects/object.h"

class HTMLFile;
class IntrPuzzTimer;
class Sound;

// Types the file's typewriter line; it lives in the host and goes when the
// line is done (or with the screen).
class TypeTicker : public Object {
public:
    explicit TypeTicker(HTMLFile* page);
    ~TypeTicker() override;
    void cue() override;        // a 2-tick step: the next letter, or the line is done
    void dispose() override;    // leaves the host; deathList takes it

    ObjectRef<HTMLFile> file;

private:
    void nextStep();
    void finishLine();
    bool typing_ = true;
};

// Reads on with the typewriter: typeStep while text remains, no choice
// list is shown and no line is being typed; a cut line starts a ticker.
void typeOn(HTMLFile* page);

// The sound of the keys, while a line is typed.
extern Sound* typingSound;

constexpr int SOUND_TYPING = 132;
constexpr int TYPING_LOOPS = 20;
constexpr int TYPING_STEP_TICKS = 2;
