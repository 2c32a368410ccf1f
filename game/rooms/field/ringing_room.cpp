/*
 * Keeps an office room's call sound ringing while a call waits. The entry step callSoundStep makes
 * a fresh sound and clears FLAG_OFFICE_RINGING. doit then starts the looping office-call sound
 * once for that sound while callAWaits or callBWaits holds. The destructor disposes the sound and
 * clears the flag.
 */
#include "game/rooms/field/ringing_room.h"

#include "game/framework/story/flags.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/hypertext/office_calls.h"

namespace {

constexpr int kEndless = -1;

} // namespace

RingingRoom::~RingingRoom() {
    if (Sound* s = callSound_.get()) s->dispose();
    // The game's shutdown deletes the room after the flag store.
    if (storyFlags) storyFlags->clear(FLAG_OFFICE_RINGING);
}

void RingingRoom::makeCallSound() {
    if (Sound* old = callSound_.get()) old->dispose();
    callSound_ = new Sound;
    flagClear(FLAG_OFFICE_RINGING);
}

void RingingRoom::callSoundStep(KitRoom& room) {
    if (auto* ringing = dynamic_cast<RingingRoom*>(&room)) ringing->makeCallSound();
}

void RingingRoom::stopCall() {
    if (Sound* s = callSound_.get()) s->stop();
}

void RingingRoom::doit() {
    Sound* s = callSound_.get();
    // The flag keeps the start from repeating each cycle. stopCall silences the sound but leaves
    // the flag set, so the call does not start again until makeCallSound clears it.
    if (s && (callAWaits() || callBWaits()) && !flagTest(FLAG_OFFICE_RINGING)) {
        if (!(s->number == SOUND_OFFICE_CALL && !s->isPlaying())) s->stop();
        if (!(s->number == SOUND_OFFICE_CALL && s->isPlaying())) {
            flagSet(FLAG_OFFICE_RINGING);
            s->loops = kEndless;
            s->playNumberFor(SOUND_OFFICE_CALL, nullptr);
        }
    }
    KitRoom::doit();
}
