#pragma once
// What the room suites share: reading a room's tables (every step row a
// script can run, an exit or feature row by name) and, on the whole game
// over the demo data, entering a room and acting on its features by name.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/conversations/dialog.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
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

// An exit or feature row as a suite expects it: where it lies, the cursor it
// lights with and where it leads (a room, a feature's close-up by name, or
// null for a row that only acts); `south` for an exit that answers only
// after the pointer has rested in it.
struct RowWant {
    const RoomTable* room;
    const char* name;
    KitRect rect;
    KitCursor cursor = KitCursor::Normal;
    const char* to = nullptr;
    bool south = false;
};

inline void expectRows(std::span<const RowWant> wants) {
    for (const RowWant& w : wants) {
        SCOPED_TRACE(w.name);
        KitRect rect;
        KitCursor cursor;
        const char* to = nullptr;
        bool south = false;
        if (const ExitRow* e = exitNamed(*w.room, w.name)) {
            rect = e->rect;
            cursor = e->cursor;
            to = e->to;
            south = e->base == ExitBase::South;
        } else if (const FeatureRow* f = featureNamed(*w.room, w.name)) {
            rect = f->rect;
            cursor = f->cursor;
            to = f->to ? f->to : f->closeUp ? f->closeUp->name : nullptr;
        } else {
            ADD_FAILURE() << "no row named " << w.name;
            continue;
        }
        EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.w, rect.h}),
                  (std::vector<int>{w.rect.x, w.rect.y, w.rect.w, w.rect.h}));
        EXPECT_EQ(cursor, w.cursor);
        EXPECT_EQ(std::string(to ? to : "-"), std::string(w.to ? w.to : "-"));
        EXPECT_EQ(south, w.south);
    }
}

class RoomGameTest : public DemoGameTest {
protected:
    bool flag(int n) const { return storyFlags->test(n) != 0; }
    void set(std::initializer_list<int> flags) const {
        for (int f : flags) storyFlags->set(f);
    }
    // Whether that range of that file has been played since the log was cleared.
    bool played(const char* file, int first, int last) const {
        for (const MoviePlay& p : moviePlays())
            if (p.file == file && p.first == first && p.last == last) return true;
        return false;
    }
    // Ticks until `done` holds, at most maxTicks; the ticks it took, or -1.
    template <class Done>
    int ticksUntil(Done done, int maxTicks) {
        for (int i = 0;; ++i) {
            if (done()) return i;
            if (i == maxTicks) return -1;
            h.ticks(1);
        }
    }
    template <class Done>
    bool runUntil(Done done, int maxTicks) {
        return ticksUntil(done, maxTicks) >= 0;
    }
    bool runUntilRoom(const std::string& room, int maxTicks = 20000) {
        return runUntil([&] { return h.roomName() == room; }, maxTicks);
    }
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
    // The cast's member of that name: a view, or a feature that takes clicks.
    static Feature* castMember(const std::string& name) {
        for (Node* n = cast ? cast->firstNode() : nullptr; n; n = n->next)
            if (auto* f = dynamic_cast<Feature*>(n->element()); f && f->name == name) return f;
        return nullptr;
    }
    // Clicks the centre of that cast member (the tick is the caller's).
    void clickCast(const std::string& name) {
        Feature* f = castMember(name);
        ASSERT_NE(f, nullptr) << name;
        h.click((f->left + f->right) / 2, (f->top + f->bottom) / 2);
    }
    // Clicks the talk's choice n (from 1) and takes the tick.
    void clickChoice(int n) {
        DItem* item = conversationChoice(n);
        ASSERT_NE(item, nullptr) << "choice " << n;
        h.click((item->left + item->right) / 2, (item->top + item->bottom) / 2);
        h.ticks(1);
    }
    // The segment on screen ends now, as the Space key ends it.
    void skipMovie() {
        if (gameMovie && gameMovie->skippable()) gameMovie->stop();
        h.ticks(2);
    }
    // The item into the inventory and into the hand.
    void holdItem(int item) {
        invent->add(item);
        ASSERT_NE(invent->item(item), nullptr);
        invent->item(item)->hold();
    }
};
