#pragma once
// What the room suites share: reading a room's tables (every step row a
// script can run, an exit or feature row by name) and, on the whole game
// over the demo data, entering a room and acting on its features by name.
#include <string>
#include <vector>

#include "game/framework/feature.h"
#include "game/framework/game.h"
#include "game/framework/invent.h"
#include "game/framework/list.h"
#include "game/framework/room_kit.h"
#include "game/framework/step_script.h"
#include "tests/support/demo_game_test.h"

// Every row a room's scripts can run, the rows of flag branches included.
inline void kitCollectRows(const Step& row, std::vector<const Step*>& out) {
    out.push_back(&row);
    if (row.otherwise) kitCollectRows(*row.otherwise, out);
}

inline std::vector<const Step*> kitRowsOf(const RoomTable& table) {
    std::vector<const Step*> rows;
    if (table.entry)
        for (const Step& s : table.entry->steps) kitCollectRows(s, rows);
    for (const ScriptTable& script : table.scripts)
        for (const Step& s : script.steps) kitCollectRows(s, rows);
    return rows;
}

inline const ExitRow* exitNamed(const RoomTable& t, const std::string& name) {
    for (const ExitRow& e : t.exits)
        if (name == e.name) return &e;
    return nullptr;
}

inline const FeatureRow* featureNamed(const RoomTable& t, const std::string& name) {
    for (const FeatureRow& f : t.features)
        if (name == f.name) return &f;
    return nullptr;
}

class RoomGameTest : public DemoGameTest {
protected:
    // Switches to the room through the kit and lets it settle.
    void enter(const char* room) {
        kitSwitchRoom(room);
        h.ticks(2);
        ASSERT_EQ(h.roomName(), room);
    }
    Feature* feature(const std::string& name) {
        for (Node* n = features->firstNode(); n; n = n->next)
            if (n->element() && n->element()->name == name) return dynamic_cast<Feature*>(n->element());
        return nullptr;
    }
    void clickOn(const std::string& name) {
        Feature* f = feature(name);
        ASSERT_NE(f, nullptr) << name;
        h.click((f->left + f->right) / 2, (f->top + f->bottom) / 2);
    }
    // The item into the inventory and into the hand.
    void holdItem(int item) {
        invent->add(item);
        ASSERT_NE(invent->item(item), nullptr);
        invent->item(item)->hold();
    }
};
