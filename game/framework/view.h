#pragma once
// Views, props and the cast (the drawn views of a room).
// Minimal form (the cast list the game object owns); the views work
// completes it.
#include "game/framework/list.h"

class CastList : public List {
public:
    CastList();
    ~CastList() override;
    // Moves every member that follows the room picture by (dx, dy).
    virtual void scroll(int dx, int dy);
};
