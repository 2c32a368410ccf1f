// A room's picture: drawing it into an engine plane and scrolling the view.
#include "dvelt/gfx/advback.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/view.h"

namespace {
constexpr const char* kGameSource = "game";
constexpr int kLineBackgroundMismatch = 404;
} // namespace

void Room::drawPic(int picture) {
    // The room and the game must agree on which plane holds the picture.
    if (!gameObject || background != gameObject->background)
        errFatal(kLineBackgroundMismatch, kGameSource, ERR_LOGIC);
    // The old picture's objects go before the new picture comes.
    if (deathList && !deathList->isEmpty()) deathList->dispose();
    if (gameObject->background >= 0) {
        backClosePlane(gameObject->background);
        gameObject->background = -1;
        background = -1;
    }
    int handle = backOpenPlane(picture, view);
    background = static_cast<int16_t>(handle);
    gameObject->background = static_cast<int16_t>(handle);
    if (handle == -1) {
        errInfo("Error: Can't draw background - exiting");
        appRequestQuit();
        return;
    }
    backShowPlane(showMode, handle);
}

void Room::scrollX(int d) {
    view.left = static_cast<int16_t>(view.left + d);
    view.right = static_cast<int16_t>(view.right + d);
    // The lists move their members by -d themselves.
    if (features) features->scroll(d, 0);
    if (cast) cast->scroll(d, 0);
    backSetPlaneRect(background, view);
    currentHotspot = nullptr;
}

void Room::scrollY(int d) {
    view.top = static_cast<int16_t>(view.top + d);
    view.bottom = static_cast<int16_t>(view.bottom + d);
    if (features) features->scroll(0, d);
    if (cast) cast->scroll(0, d);
    backSetPlaneRect(background, view);
    currentHotspot = nullptr;
}
