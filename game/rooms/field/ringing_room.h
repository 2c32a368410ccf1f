#pragma once
// The rooms of Raduz's embassy office ring while a call waits: each has a
// call sound of its own that starts once a visit (flag 499 says it rings
// now) and rings until the room is left or the phone is taken up.
#include "game/framework/objects/object.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/story/story_flags.h"

class Sound;

inline constexpr int SOUND_OFFICE_CALL = 35127;

class RingingRoom : public KitRoom {
public:
    explicit RingingRoom(const RoomTable& table) : KitRoom(table) {}
    // The call sound goes (which stops it) and the room no longer rings.
    ~RingingRoom() override;
    // A waiting call rings once the room has its sound, then the room's
    // script runs.
    void doit() override;
    void stopCall();
    // An entry step: where a ringing room makes its call sound.
    static void callSoundStep(KitRoom& room);

protected:
    // Where the room's init creates its sound. A room entered after a
    // restore starts quiet: 499 only ever means "ringing here, now".
    void makeCallSound();

private:
    ObjectRef<Sound> callSound_;
};
