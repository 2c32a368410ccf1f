#include "game/framework/room_registry.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
    std::string name;
    RoomFactory factory;
};

// Names are compared in registration order and the first equal one wins;
// the table is tiny, so a plain vector keeps that order visible.
std::vector<Entry>& table() {
    static std::vector<Entry> entries;
    return entries;
}

Entry* find(const std::string& name) {
    for (Entry& e : table())
        if (e.name == name) return &e;
    return nullptr;
}

} // namespace

void registerRoom(const std::string& name, RoomFactory factory) {
    if (Entry* e = find(name)) {
        e->factory = factory;
        return;
    }
    table().push_back({name, factory});
}

RoomFactory findRoomFactory(const std::string& name) {
    Entry* e = find(name);
    return e ? e->factory : nullptr;
}

Room* buildRoomNamed(const std::string& name) {
    RoomFactory f = findRoomFactory(name);
    return f ? f() : nullptr;
}

bool isRoomRegistered(const std::string& name) { return find(name) != nullptr; }
int registeredRoomCount() { return static_cast<int>(table().size()); }
void clearRoomRegistry() { table().clear(); }
