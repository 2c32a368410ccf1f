/*
 * Registers the test room RmTestSound and two expectations that read the game's sound state. The
 * room draws a picture and puts two clickable rectangles on it. The speaker plays a sound through
 * its own Sound object, and the radio starts or stops a song on gameMusic. Each reports its cue
 * through a FlagOnCue client, so a script can watch the cue flags. expectSound scans the sounds
 * list for a playing sound of the given number, and expectMusic reads gameMusic's number while it
 * plays.
 */
#include "tools/script/sound_rooms.h"

#include <functional>
#include <sstream>
#include <utility>

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound.h"
#include "game/framework/sound/sound_objects.h"
#include "tools/script/scenario_table.h"

namespace {

// The demo data's numbers for the picture the room draws, the sound the speaker plays and the song
// the radio plays.
constexpr int kPicture = 7200;
constexpr int kSound = 7201;
constexpr int kSong = 7202;

// Sets a story flag when cued: the client of a sound or of the music. A
// destroyed sound still cues its client, and at shutdown the flag store may
// already be gone.
class FlagOnCue : public Object {
public:
    explicit FlagOnCue(int flagNumber) : flag(flagNumber) { name = "FlagOnCue"; }
    void cue() override {
        if (storyFlags) storyFlags->set(flag);
    }
    int flag;
};

class PlayOnClick : public Feature {
public:
    // Takes its rectangle from the header's constants and answers only the normal verb, running
    // the stored action for it.
    PlayOnClick(const SoundRect& r, std::function<void()> playAction) : action(std::move(playAction)) {
        setRect(r.x, r.y, r.width, r.height);
        addVerb(VERB_NORMAL);
    }
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        action();
        return 1;
    }
    std::function<void()> action;
};

class SoundRoom : public Room {
public:
    SoundRoom() { name = "RmTestSound"; }
    // The speaker goes first: by FlagOnCue's comment a destroyed sound still cues its client, so
    // soundClient must still exist at that moment.
    ~SoundRoom() override {
        objDestroy(speaker);
        objDestroy(soundClient);
        objDestroy(musicClient);
    }

    void init() override {
        Room::init();
        drawPic(kPicture);
        // The PlayOnClick features are not kept in members; their lambdas capture this, so they
        // use speaker and soundClient as the room holds them at click time.
        speaker = new Sound;
        soundClient = new FlagOnCue(TEST_FLAG_SOUND_CUED);
        musicClient = new FlagOnCue(TEST_FLAG_MUSIC_CUED);
        new PlayOnClick(TEST_SOUND_SPEAKER, [this] { speaker->playNumberFor(kSound, soundClient); });
        // Songs repeat until stopped: a second click stops the radio.
        new PlayOnClick(TEST_SOUND_RADIO, [this] {
            // With no music object, a click on the radio does nothing.
            if (!gameMusic) return;
            // The client is set only when playNumber reports that the song started.
            if (gameMusic->isPlaying()) gameMusic->stop();
            else if (gameMusic->playNumber(kSong)) gameMusic->client = musicClient;
        });
        // Lets input through once the room is built, so scripted clicks reach the two features.
        gameObject->unblockInput();
    }

    Sound* speaker = nullptr;
    FlagOnCue* soundClient = nullptr;
    FlagOnCue* musicClient = nullptr;
};

// The sound object now playing sound `number`, or null.
const SoundObject* playingSound(long number) {
    // Before the sound list exists, no sound counts as playing.
    if (!sounds) return nullptr;
    for (Node* node = sounds->firstNode(); node; node = node->next) {
        auto* s = dynamic_cast<SoundObject*>(node->element());
        // Only objects of kind SOUND_KIND_SOUND count, so music with the same number does not make
        // a sound count as playing.
        if (s && s->kind == SOUND_KIND_SOUND && s->number == number && s->isPlaying()) return s;
    }
    return nullptr;
}

bool parseNumber(const std::string& text, long& n) {
    std::istringstream in(text);
    // The stream reads a leading number; a negative one fails, so `expect sound -1 playing` is
    // refused as wrong arguments.
    return static_cast<bool>(in >> n) && n >= 0;
}

} // namespace

void registerSoundTestRooms() {
    // Registered by name so that `room RmTestSound` can switch to it.
    registerRoom("RmTestSound", []() -> Room* { return new SoundRoom; }, false);
}

namespace {

bool expectSound(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string number, state;
    in >> number >> state;
    long n = -1;
    if (!parseNumber(number, n) || (state != "playing" && state != "stopped")) {
        found = "expect sound needs a number and playing or stopped";
        return false;
    }
    wanted = "sound " + number + " " + state;
    // For example, `expect sound 7201 stopped` fails while the speaker's sound is still running.
    found = "sound " + number + (playingSound(n) ? " playing" : " stopped");
    return true;
}

bool expectMusic(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string number;
    in >> number;
    long n = -1;
    if (number != "none" && !parseNumber(number, n)) {
        found = "expect music needs a song number or none";
        return false;
    }
    wanted = "music " + number;
    // With no gameMusic, or nothing playing on it, the result is "music none", so `expect music
    // none` holds then.
    found = gameMusic && gameMusic->isPlaying() ? "music " + std::to_string(gameMusic->number) : "music none";
    return true;
}

} // namespace

namespace quorvane {

void registerSoundScenario(ScenarioTable& table) {
    // The room is registered here, together with the expectations, so that any script can enter
    // it.
    registerSoundTestRooms();
    table.addExpectation("sound", expectSound);
    table.addExpectation("music", expectMusic);
}

} // namespace quorvane
