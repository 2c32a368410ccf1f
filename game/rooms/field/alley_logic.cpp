/*
 * Chooses the alley entrance's face from seven story flags, testing the cases in a fixed order.
 * `alleyFaceNow` reads those flags live, and `padMovie` names the pad's movie for the stick or the
 * carrot.
 */
#include "game/rooms/field/alley_logic.h"

#include "game/framework/story/flags.h"

AlleyFace alleyFace(const AlleyFlags& f) {
    // While sceneBlock is set, the first scene shows only once talkEndMap is also set. With open
    // and sceneBlock set and nothing else, the face falls through to the later cases.
    if (f.open && !f.turnProcat && !f.sceneDone && !(f.sceneBlock && !f.talkEndMap)) return AlleyFace::FirstScene;
    if (f.secondCall && !f.talkOver) return AlleyFace::Conversation;
    return AlleyFace::Plain;
}

AlleyFace alleyFaceNow() {
    return alleyFace({.open = flagOn(FLAG_ALLEY_OPEN),
                      .turnProcat = flagOn(FLAG_SUITE_TRIP),
                      .sceneDone = flagOn(FLAG_ALLEY_SCENE_DONE),
                      .sceneBlock = flagOn(FLAG_ALLEY_SCENE_BLOCK),
                      .talkEndMap = flagOn(FLAG_ALLEY_TALK_DONE_MAP),
                      .secondCall = flagOn(FLAG_SECOND_OFFICE_CALL),
                      .talkOver = flagOn(FLAG_ALLEY_TALK_OVER)});
}

const char* padMovie(bool stick) { return stick ? "37200.avi" : "37201.avi"; }
