#pragma once
// What the office computers at home and at the embassy share: the catalogue
// shown on the computer's browser, and the other game on the disk, started as
// a program of its own with the game's sound devices handed over around it.
#include "game/framework/objects/object.h"
#include "game/framework/objects/script.h"

class Sound;
class View;

// The verbs of the items both computers take.
inline constexpr int VERB_MARIVELL_DISK = 32;
inline constexpr int VERB_HACKER_DISK = 35;
inline constexpr int VERB_CATALOGUE = 36;

// The catalogue: a sound, three pictures of the drive at work, then the
// browser on the catalogue page (99730 once flag 9 is set, else 99485). The
// script ends when the browser closes. Its sound and views are its own.
class EBMCatScript24100 : public Script {
public:
    EBMCatScript24100();
    ~EBMCatScript24100() override;
    void enterState(int previous) override;

private:
    void disposeViews();
    ObjectRef<Sound> sound_;
    ObjectRef<View> views_[3];
};

// The other game. Its program is the absolute path QUORVANE_MARIVELL names,
// started with no arguments in its own folder (ours never changes); unset,
// empty or relative, nothing starts and the start counts as failed. Either
// way the ambience stops, both sound devices are released and the controls
// go off; 20 ticks later the devices are taken back (their boxes ask the
// player to close a program that still holds one), the ambience plays again
// by the sound option and the controls come back.
class launchMarivell : public Script {
public:
    launchMarivell();
    // Cut short (a restore, the game's end) after the hand-over: the devices
    // are taken back all the same, else the next game stays silent.
    ~launchMarivell() override;
    void enterState(int previous) override;

private:
    bool devicesOut_ = false;
};

// The ambience track or song playing when the other game started; -1 when none.
extern int launchResumeTrack;
void deskComputerResetGlobals();

// The start itself: 1 when the program started. Logs why it did not.
int startMarivell();
