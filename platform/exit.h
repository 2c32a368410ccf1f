#pragma once

namespace platform {

// Ends the process at once with the given exit value: no static destructors,
// no shutdown of the engine. Used by the engine's fatal paths, which must not
// run game code (saving, destructors) after something went badly wrong.
[[noreturn]] void exitProcess(int code);

} // namespace platform
