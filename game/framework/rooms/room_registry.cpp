/*
 * Maps room names to a factory and a restorable flag in one process-wide list. Lookups scan the
 * list in registration order. Registering a name a second time overwrites that entry in place and
 * keeps its position. Building a room falls back to makeStandInRoom when the entry's factory is
 * null, and every query on an unknown name reports false or null.
 */
#include "game/framework/rooms/room_registry.h"

#include "game/framework/rooms/room_kit.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
    std::string name;
    RoomFactory factory;   // null: a stand-in of that name
    bool restorable;
};

// Names are compared in registration order and the first equal one wins;
// the table is tiny, so a plain vector keeps that order visible.
std::vector<Entry>& table() {
    // As a function-local static, the list exists on first use, so calls from any boot function or
    // test find it ready.
    static std::vector<Entry> entries;
    return entries;
}

Entry* find(const std::string& name) {
    for (Entry& e : table())
        if (e.name == name) return &e;
    return nullptr;
}

} // namespace

void registerRoom(const std::string& name, RoomFactory factory, bool restorable) {
    if (Entry* e = find(name)) {
        e->factory = factory;
        e->restorable = restorable;
        return;
    }
    table().push_back({name, factory, restorable});
}

void registerRooms(std::span<const RoomRow> rows) {
    // Rows register in order, so if the same name appears twice in one span, the later row's
    // factory and flag win.
    for (const RoomRow& row : rows) registerRoom(row.name, row.make, row.restorable);
}

std::vector<const RoomTable*> roomTablesOf(std::span<const RoomRow> rows) {
    std::vector<const RoomTable*> tables;
    for (const RoomRow& row : rows)
        if (row.table) tables.push_back(row.table);
    return tables;
}

bool isRoomRestorable(const std::string& name) {
    const Entry* e = find(name);
    return e && e->restorable;
}

RoomFactory findRoomFactory(const std::string& name) {
    Entry* e = find(name);
    return e ? e->factory : nullptr;
}

Room* buildRoomNamed(const std::string& name) {
    const Entry* e = find(name);
    if (!e) return nullptr;
    return e->factory ? e->factory() : makeStandInRoom(name);
}

bool isRoomRegistered(const std::string& name) { return find(name) != nullptr; }
int registeredRoomCount() { return static_cast<int>(table().size()); }
// After clearing, every name is unknown until the boot or a test registers rooms again.
void clearRoomRegistry() { table().clear(); }
