/*
 * Puts the player's gun on screen and runs its shooting. The barrel's loop follows the pointer, a
 * left click during a fight attaches a FireScript, and a FireScript that empties the clip hands
 * over to a ReloadScript. The gun's shots, spareMags and empty fields are the state these scripts
 * share, and the clip and mags views display it. The global currentGun points at the live gun from
 * construction until dispose or destruction.
 */
#include "game/action/gun.h"

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "dvelt/sound/winsndh.h"
#include "game/action/shoot_logic.h"
#include "game/framework/input/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"

namespace action {
namespace {

constexpr int kDryClick = 95000;
constexpr int kShot = 95002;
constexpr int kSoundType = 1;

View* makeAmmoView(const char* viewName) {
    auto* v = new View;
    v->name = viewName;
    return v;
}

// State 0 either marks the gun empty when no magazine is left, or takes one, refills to 15 shots,
// turns controls off and shows the wait cursor for two seconds. State 1 gives back controls and
// cursor and shows the clip. Example: spareMags 2 becomes 1 and the mags view shows cel 1.
class ReloadScript : public Script {
public:
    ReloadScript() { name = "reloadscript"; }
    void enterState(int) override {
        auto* gun = static_cast<Gun*>(client.get());
        if (!gun) return;
        switch (state) {
        case 0:
            if (gun->spareMags <= 0) {
                gun->spareMags = 0;
                if (gun->clip) gun->clip->hide();
                gun->empty = 1;
                gun->attachScript(nullptr);
                return;
            }
            gun->spareMags -= 1;
            currentUser->setControls(0);
            curUseSystemCursor(CUR_WAIT);
            gun->shots = 15;
            if (gun->clip) gun->clip->hide();
            if (gun->mags) gun->mags->setCel(gun->spareMags);
            seconds = 2;
            return;
        case 1:
            curUseSpriteCursor();
            gun->showClip();
            currentUser->setControls(1);
            gun->attachScript(nullptr);
            return;
        default: return;
        }
    }
};

// State 0 fires or, when the gun is empty, only clicks. After 10 ticks, state 1 returns the barrel
// to cel 0 and either starts a reload, when the last shot has gone, or detaches itself. Example:
// shots 1 becomes 0, showClip hides the clip, and a ReloadScript follows.
class FireScript : public Script {
public:
    FireScript() { name = "Script"; }
    void enterState(int) override {
        auto* gun = static_cast<Gun*>(client.get());
        if (!gun) return;
        switch (state) {
        case 0:
            if (gun->empty) {
                sndPlay(kDryClick, 100, 64, 64, nullptr);
            } else {
                gun->setCel(1);
                sndPlay(kShot, 100, 64, 64, nullptr);
                gun->shots -= 1;
                gun->showClip();
            }
            ticks = 10;
            return;
        case 1:
            if (!gun->empty) gun->setCel(0);
            if (!gun->empty && gun->shots <= 0) {
                gun->attachScript(new ReloadScript);
                return;
            }
            gun->attachScript(nullptr);
            return;
        default: return;
        }
    }
};

}  // namespace

// Null when no gun exists or currentGun holds another kind of object.
Gun* currentShootGun() { return dynamic_cast<Gun*>(currentGun); }

Gun::Gun() {
    name = "Gun";
    // Both sounds stay locked for the gun's lifetime; the destructor unlocks them.
    resGet(kDryClick, kSoundType);
    resLock(kDryClick, kSoundType);
    resGet(kShot, kSoundType);
    resLock(kShot, kSoundType);
    if (gameObject) gameObject->setGameCursor(gunCursor);
    curSetPriority(99);
    view = 902;
    loop = 5;
    cel = 0;
    init(254, 402);
    setPriority(100);
    clip = makeAmmoView("clip");
    clip->view = 622;
    clip->init(21, 26);
    clip->setPriority(100);
    mags = makeAmmoView("mags");
    mags->view = 621;
    mags->init(21, 56);
    mags->setPriority(100);
    currentGun = this;
}

Gun::~Gun() {
    if (currentGun == this) currentGun = nullptr;
    resUnlock(kDryClick, kSoundType);
    resUnlock(kShot, kSoundType);
}

// The cel is shots - 1: 15 shots show cel 14, 1 shot shows cel 0, and none hides the clip.
void Gun::showClip() {
    if (!clip) return;
    if (shots > 0) {
        clip->setCel(shots - 1);
        clip->show();
    } else {
        clip->hide();
    }
}

void Gun::doit() {
    const int wanted = gunLoopForX(mouseX);
    // The loop is set only on a change, so it is not reset every frame.
    if (wanted != loop) setLoop(wanted);
    Feature::doit();
}

// A shot needs a left press, user controls on (a reload turns them off), no script running (so one
// FireScript at a time and none during a reload), the pointer above y 400, and an active fight.
// The event is never claimed.
int Gun::onEvent(EventRecord*) {
    if (eventType == EVENT_LEFT_DOWN && currentUser && currentUser->controls && !script && mouseY < 400 &&
        shootState && shootState->fightActive)
        attachScript(new FireScript);
    return 0;
}

void Gun::dispose() {
    if (clip) {
        // clip is cleared before its dispose, so the gun never keeps a pointer to a disposed view.
        View* c = clip;
        clip = nullptr;
        c->dispose();
    }
    mags = nullptr;   // it stays in the cast and goes with the room
    if (currentGun == this) currentGun = nullptr;
    View::dispose();
}

}  // namespace action
