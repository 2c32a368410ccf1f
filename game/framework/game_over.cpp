#include "game/framework/game_over.h"

#include "game/framework/dialog.h"
#include "game/framework/game.h"
#include "game/framework/inset.h"
#include "game/framework/intrpuzz.h"
#include "game/framework/invinset.h"
#include "game/framework/movie.h"
#include "game/framework/services.h"

void closeRoomScreens() {
    if (currentPuzzle) currentPuzzle->close();
    if (currentInset) currentInset->dispose();
    if (invInset && invInset->isOpen()) invInset->dispose();
}

void gameOver(int reason) {
    if (!gameObject) return;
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
