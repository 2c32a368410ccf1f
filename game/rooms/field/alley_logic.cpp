#include "game/rooms/field/alley_logic.h"

#include "game/framework/story/flags.h"

namespace {

bool on(int flag) { return flagTest(flag) != 0; }

} // namespace

AlleyFace alleyFace(const AlleyFlags& f) {
    if (f.open && !f.turnProcat && !f.sceneDone && !(f.sceneBlock && !f.talkEndMap)) return AlleyFace::FirstScene;
    if (f.secondCall && !f.talkOver) return AlleyFace::Conversation;
    return AlleyFace::Plain;
}

AlleyFace alleyFaceNow() {
    return alleyFace({.open = on(FLAG_ALLEY_OPEN),
                      .turnProcat = on(FLAG_SUITE_TRIP),
                      .sceneDone = on(FLAG_ALLEY_SCENE_DONE),
                      .sceneBlock = on(FLAG_ALLEY_SCENE_BLOCK),
                      .talkEndMap = on(FLAG_ALLEY_TALK_DONE_MAP),
                      .secondCall = on(FLAG_SECOND_OFFICE_CALL),
                      .talkOver = on(FLAG_ALLEY_TALK_OVER)});
}

const char* padMovie(bool stick) { return stick ? "37200.avi" : "37201.avi"; }
