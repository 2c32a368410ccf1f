#pragma once
#include <cstdint>

namespace platform {

// The window messages the engine's window procedure handles. The order of the
// mouse kinds matters: discardRange(MouseMove, MouseLast) drops every pending
// mouse message, as the engine does when it gains activation.
enum class MsgKind : uint8_t {
    None,
    KeyDown,
    MouseMove,
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
    MButtonDown,
    MButtonUp,
    MouseLast = MButtonUp,
    Activate,     // active: gained (true) or lost (false)
    Paint,
    WindowClose,  // the window manager asks the window to close (title-bar button, Alt+F4, logout)
    Close,        // posted by the engine itself when a quit was requested
    Destroy,
    Quit,         // ends the message loop with exitCode
};

struct Message {
    MsgKind kind = MsgKind::None;
    int32_t x = 0, y = 0;     // pointer position in screen coordinates
    uint32_t vkey = 0;        // Windows virtual-key code for KeyDown
    bool shift = false;
    bool control = false;
    bool active = false;      // for Activate
    int32_t exitCode = 0;     // for Quit
};

class Events {
public:
    virtual ~Events() = default;
    // Removes at most one pending message; never blocks. False when none.
    virtual bool poll(Message& out) = 0;
    // Appends a message to the queue (the engine posts Close and Quit this way).
    virtual void post(const Message& msg) = 0;
    // Drops every pending message whose kind lies in [first, last].
    virtual void discardRange(MsgKind first, MsgKind last) = 0;
};

} // namespace platform
