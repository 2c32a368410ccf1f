/*
 * Implements views as features drawn by an engine sprite from a locked view resource. draw fetches
 * and locks the resource, checks loop and cel, creates the sprite and copies its rectangle into
 * the feature bounds. undraw, stamp and the destructor give up the sprite and unlock once. Each
 * sprite carries a tag of plane and serial, so spriteAlive can detect a sprite freed elsewhere,
 * and such a sprite is forgotten instead of removed. Prop adds a cycler that steps cels on the
 * game clock, and CastList routes events to views and scrolls them.
 */
#include "game/framework/views/view.h"

#include "dvelt/gfx/advback.h"
#include "dvelt/res/advres.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/gfx/ats.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"

namespace {

constexpr const char* kViewSource = "actor";
constexpr int kLineNoLoop = 134;
constexpr int kLineBadSprite = 197;

} // namespace

// A null sprite gives the default tag.
SpriteTag spriteTag(const Sprite* s) { return s ? SpriteTag{s->plane, s->serial} : SpriteTag{}; }

bool spriteAlive(const Sprite* s, SpriteTag tag) { return sprStillLives(s, tag.plane, tag.serial); }

// ---------------------------------------------------------------- View

View::View() { name = "View"; }

View::~View() {
    // A live sprite is shown again if hidden and then removed through undraw. A stale one is only
    // forgotten, though its resource lock is still released.
    if (sprite && spriteAlive(sprite, spriteTag_)) {
        if (sprite->flags & SPR_HIDDEN) sprShow(sprite);
        undraw();
    } else if (sprite) {
        sprite = nullptr;
        if (viewData) resUnlock(view, RES_VIEW);
        viewData = nullptr;
    }
    // attachment is cleared before the object is disposed.
    if (Object* owned = attachment) {
        attachment = nullptr;
        owned->dispose();
    }
}

void View::dispose() {
    // The view leaves cast, the list init joined, and goes straight to Object::dispose.
    if (record) addVerb(0);
    if (cast) cast->release(this);
    Object::dispose();
}

void View::init(int newX, int newY) {
    x = newX;
    y = newY;
    // The view is drawn before it joins cast, so a successful draw has set the bounds by the time
    // the cast sees it.
    draw();
    if (cast) cast->add(this);
}

int View::loopCount() const { return viewData ? viewData->animationCount : 0; }

int View::celCount(int l) const {
    // An out-of-range loop or a view without data gives 0, which a Cycle turns into lastCel -1.
    if (!viewData || l < 0 || l >= viewData->animationCount) return 0;
    return viewData->animations[l].frameCount;
}

void View::copyRect() {
    // Needs a live sprite.
    left = sprite->rect.left;
    top = sprite->rect.top;
    right = sprite->rect.right;
    bottom = sprite->rect.bottom;
    height = sprite->rect.height;
    width = sprite->rect.width;
}

void View::showFrame() {
    sprSetAtsFrame(sprite, viewData, loop, cel);
    copyRect();
}

void View::undraw() {
    sprRemove(sprite);
    sprite = nullptr;
    // Releases the lock that draw took, one unlock per draw.
    if (viewData) resUnlock(view, RES_VIEW);
    viewData = nullptr;
}

void View::draw() {
    auto* set = static_cast<AnimationSet*>(resGet(view, RES_VIEW));
    const int plane = gameObject ? gameObject->background : -1;
    // With no resource or no plane, nothing is locked and the sprite is left unchanged.
    if (!set || !backPlane(plane)) {
        errInfo("Couldn't create sprite in View::draw()");
        return;
    }
    resLock(view, RES_VIEW);
    if (loop < 0 || loop >= set->animationCount) {
        errInfo("view: %d, doesn't have loop: %d", view, loop);
        errFatal(kLineNoLoop, kViewSource, ERR_LOGIC);
    }
    // A cel past the loop would be read from beyond its frame table.
    if (cel < 0 || cel >= set->animations[loop].frameCount) {
        // Example: cel 5 in a 3-cel loop is shown as cel 0.
        errDebug("view %d loop %d has no cel %d: cel 0 shown", view, loop, cel);
        cel = 0;
    }
    Bitmap* frame = atsFrame(set, loop, cel);
    // The lock taken above is undone before returning.
    if (!frame) {
        resUnlock(view, RES_VIEW);
        errInfo("Couldn't create sprite in View::draw()");
        return;
    }
    sprite = sprCreate(plane, x, y, kSpriteScaleOne, kSpriteScaleOne, frame);
    // The tag is taken at once so that spriteAlive can check this sprite later.
    spriteTag_ = spriteTag(sprite);
    viewData = set;
    showFrame();
}

void View::setPriority(int p) {
    // The priority is stored even without a sprite.
    priority = static_cast<int16_t>(p);
    if (sprite) sprSetPriority(sprite, p);
}

void View::setPosition(int newX, int newY) {
    // Without a sprite, the position is not stored either.
    if (!sprite) return;
    x = newX;
    y = newY;
    sprMove(sprite, x, y);
    copyRect();
}

void View::setView(int v) {
    // Without a sprite only the number changes, and the next draw uses it.
    if (!sprite) {
        view = v;
        return;
    }
    // A sprite without the expected mark or image is fatal before the redraw. The new view keeps
    // loop and cel, and draw resets an out-of-range cel to 0.
    if (sprite->mark != kSpriteMark || !sprite->image) errFatal(kLineBadSprite, kViewSource, ERR_LOGIC);
    undraw();
    view = v;
    draw();
}

void View::setLoop(int l) {
    // Without a sprite the loop is stored unchecked; draw checks it later.
    if (!sprite) {
        loop = l;
        return;
    }
    // A missing or empty loop is refused and the current loop is kept.
    if (celCount(l) <= 0) {
        errDebug("view %d has no loop %d: kept loop %d", view, l, loop);
        return;
    }
    loop = l;
    cel = 0;
    showFrame();
}

void View::setCel(int c) {
    // The cel is checked only when there is a sprite; a value stored without one is reset to 0 by
    // the next draw if out of range.
    if (sprite && (c < 0 || c >= celCount(loop))) {
        errDebug("view %d loop %d has no cel %d: kept cel %d", view, loop, c, cel);
        return;
    }
    cel = c;
    // While quitting, the cel is stored but not shown.
    if (sprite && !quitting) showFrame();
}

void View::show() {
    if (!sprite) return;
    sprShow(sprite);
    // Flag bit 1 marks the view hidden; containsPoint and CastList::onEvent skip hidden views.
    flags &= ~1u;
}

void View::hide() {
    if (!sprite) return;
    sprHide(sprite);
    flags |= 1u;
}

void View::makeOpaque() {
    if (sprite) sprite->flags &= ~SPR_KEYED;
}

void View::stamp() {
    if (!sprite) return;
    sprStamp(sprite);
    // The sprite now belongs to the picture. The view forgets it and unlocks its resource, so a
    // later draw starts over.
    sprite = nullptr;
    if (viewData) resUnlock(view, RES_VIEW);
    viewData = nullptr;
}

int View::containsPoint(int px, int py) {
    if (flags & 1u) return 0;
    return Feature::containsPoint(px, py);
}

int View::containsEvent(EventRecord* event) { return Feature::containsEvent(event); }

int View::intersects(Feature* other) { return Feature::intersects(other); }

void View::cyclerEnded(Cycle*) {}

// ---------------------------------------------------------------- Prop

Prop::Prop() { name = "Prop"; }

Prop::~Prop() { objClear(cycler); }

void Prop::attachCycler(Cycle* newCycler) {
    // Attaching the cycler it already has keeps it.
    if (newCycler != cycler) objReplace(cycler, newCycler);
}

void Prop::cyclerEnded(Cycle* ended) {
    // Only the prop's current cycler is forgotten; an older cycle ending changes nothing.
    if (cycler == ended) cycler = nullptr;
}

void Prop::doit() {
    Feature::doit();
    // The cycler steps only after more than cycleSpeed ticks: with cycleSpeed 2 and lastStep 100,
    // the next step comes at clock 103.
    if (!cycler || gameClock - lastStep <= static_cast<uint32_t>(cycleSpeed)) return;
    lastStep = gameClock;
    const int before = cel;
    {
        // A local pointer is used because an ending cycle disposes itself, and the prop's cycler
        // is cleared during doit.
        Cycle* running = cycler;
        ObjectRun run(running);
        running->doit();
    }
    // The last cel of an ending cycle shows too: the cycle has already let go
    // of the prop by then.
    if (cel != before && sprite && !quitting) {
        // A cycle that steps past the loop is undone to the cel from before the step.
        if (cel < 0 || cel >= celCount(loop)) {
            errDebug("view %d loop %d has no cel %d: kept cel %d", view, loop, cel, before);
            cel = before;
            return;
        }
        showFrame();
    }
}

void Prop::setLoop(int l) {
    // Unlike View::setLoop, a prop without a sprite ignores the call entirely.
    if (!sprite) return;
    if (celCount(l) <= 0) {
        errDebug("view %d has no loop %d: kept loop %d", view, l, loop);
        return;
    }
    cel = 0;
    loop = l;
    showFrame();
    // The cycler is reset to the new loop's range, so it neither wraps early nor steps past the
    // new last cel.
    if (cycler) {
        cycler->lastCel = celCount(l) - 1;
        cycler->cel = 0;
    }
}

// ---------------------------------------------------------------- CastList

CastList::CastList() { name = "cast"; }
CastList::~CastList() = default;

int CastList::onEvent(EventRecord* event) {
    if (!event) return 0;
    const int px = event->x, py = event->y;
    return walkUntil([&](Object* element) {
        // Rooms may list plain objects here; they see every event.
        if (auto* view = dynamic_cast<View*>(element)) {
            // Non-views get every event; views get an event only when the pointer is inside them,
            // edges included, and they are not hidden.
            if (!view->containsPoint(px, py) || (view->flags & 1u)) return 0;
        }
        return element->onEvent(event) != 0 ? 1 : 0;
    });
}

void CastList::scroll(int dx, int dy) {
    walkUntil([&](Object* element) {
        auto* view = dynamic_cast<View*>(element);
        // Only views with flag bit 2 move, and they move against the scroll: dx 10 takes x 200 to
        // 190.
        if (!view || !(view->flags & 2u)) return 0;
        view->x -= dx;
        view->y -= dy;
        // One picture and one resource lock per view: the old sprite goes.
        if (view->sprite) {
            // A stale sprite is not removed, only forgotten. The lock is released in both cases,
            // and draw takes a new one.
            if (spriteAlive(view->sprite, view->spriteTag_)) sprRemove(view->sprite);
            view->sprite = nullptr;
            resUnlock(view->view, RES_VIEW);
            view->viewData = nullptr;
        }
        view->draw();
        return 0;
    });
}
