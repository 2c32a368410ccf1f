/*
 * Keeps the single game-entry table: appSetGameEntries copies it whole, appGameEntries reads it,
 * all entries null before.
 */
#include "dvelt/shell/gameentry.h"

namespace {
GameEntries gEntries;
} // namespace

void appSetGameEntries(const GameEntries& entries) { gEntries = entries; }

const GameEntries& appGameEntries() { return gEntries; }
