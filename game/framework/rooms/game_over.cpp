#include "game/framework/rooms/game_over.h"

#include "game/framework/conversations/dialog.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"

void closeRoomScreens() {
    if (currentPuzzle) currentPuzzle->close();
    if (currentInset) currentInset->dispose();
    if (invInset && invInset->isOpen()) invInset->dispose();
}

void beginEnding() {
    endingUnderway = 1;
    if (currentUser) currentUser->setControls(0);
}

void endingSwitchRoom(const char* roomName) {
    endingUnderway = 0;
    kitSwitchRoom(roomName);
}

void gameOver(int reason) {
    if (!gameObject) return;
    endingUnderway = 0;   // this is the ending's own room change
    closeRoomScreens();
    if (Conversation* talk = currentConversation) talk->dispose();
    // A conversation or a room loop keeps its movie open between segments:
    // the game-over movie must open its own file, and nobody is cued.
    if (gameMovie && gameMovie->open) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    inputMode = MODE_NORMAL;
    gameObject->switchRoom(gameServices.makeGameOverRoom(reason));
}
