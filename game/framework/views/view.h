#pragma once
// Views, props and the cast. A View is a feature that shows one cel of a view
// resource (numbered loops of numbered cels) as an engine sprite anchored at
// a point; its rectangle follows the sprite, so a drawn picture is also a
// click target. A Prop steps its cel with a cycler. The global `cast` holds
// the drawn views of the room.
#include <cstdint>

#include "game/framework/views/feature.h"

struct AnimationSet;
struct Sprite;
class Cycle;

// The engine frees every sprite of a plane when the plane closes (a new room
// picture, the engine's shutdown before the game objects go). A sprite that
// went that way must not be touched again, and its memory may by now hold
// another sprite: a holder keeps the tag taken when the sprite was made and
// asks with it.
struct SpriteTag {
    int plane = -1;
    uint32_t serial = 0;
};
SpriteTag spriteTag(const Sprite* s);   // an empty tag for null
bool spriteAlive(const Sprite* s, SpriteTag tag);

class View : public Feature {
public:
    View();
    ~View() override;   // removes the sprite, unlocks the resource, disposes the attachment

    void dispose() override;
    void init(int x, int y) override;   // stores the anchor, draws, joins `cast`
    int intersects(Feature* other) override;
    int containsEvent(EventRecord* event) override;
    int containsPoint(int x, int y) override;   // false while hidden
    virtual void show();
    virtual void hide();

    // Creates the sprite for [loop][cel] on the game's plane. A loop the
    // resource lacks is fatal; a cel it lacks is logged and cel 0 shown.
    void draw();
    void setPriority(int p);
    void setPosition(int newX, int newY);   // drawn views only
    void setView(int v);
    // Out-of-range loops and cels of a drawn view are refused (logged) and
    // the view keeps its frame.
    virtual void setLoop(int l);
    void setCel(int c);
    void makeOpaque();
    void stamp();
    bool drawn() const { return sprite != nullptr; }
    // Shows a sprite made elsewhere (a clone of its own) as the view's own;
    // the caller deals with the one it had.
    void takeSprite(Sprite* s) {
        sprite = s;
        spriteTag_ = spriteTag(s);
    }
    // Cels of a loop of the drawn resource (0 when undrawn or no such loop).
    int celCount(int l) const;
    int loopCount() const;
    // A cycler of this view has ended (props forget it).
    virtual void cyclerEnded(Cycle* cycler);

    int32_t x = 0, y = 0;
    int32_t view = 0;
    int32_t loop = 0, cel = 0;
    int16_t priority = 5;
    Sprite* sprite = nullptr;
    int32_t height = 0, width = 0;
    AnimationSet* viewData = nullptr;
    Object* attachment = nullptr;   // owned, disposed with the view

protected:
    friend class CastList;
    void showFrame();   // the sprite shows [loop][cel]; the rectangle follows
    void copyRect();
    void undraw();      // sprite removed, resource unlocked

    SpriteTag spriteTag_;   // the sprite's, taken when it was made
};

class Prop : public View {
public:
    Prop();
    ~Prop() override;

    void doit() override;   // steps the cycler at most once per cycleSpeed ticks
    void setLoop(int l) override;   // drawn props only; restarts the cycler on the loop
    void cyclerEnded(Cycle* ended) override;
    // Replaces the cycler (the old one is deleted at once); owns the new one.
    virtual void attachCycler(Cycle* newCycler);

    Cycle* cycler = nullptr;
    int32_t cycleSpeed = 10;
    uint32_t lastStep = 0;
};

class CastList : public List {
public:
    CastList();
    ~CastList() override;
    // The first visible member under the pointer that takes the event.
    int onEvent(EventRecord* event) override;
    // Moves every member that follows the room picture by (-dx, -dy) and
    // draws it there (its old sprite goes first).
    virtual void scroll(int dx, int dy);
};
