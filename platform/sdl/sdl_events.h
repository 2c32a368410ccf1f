#pragma once
#include "platform/events.h"
#include "platform/sdl/letterbox.h"

#include <SDL.h>

#include <deque>

namespace platform {

class SdlDisplay;

// One SDL event as the window message it stands for, or None when the
// engine's window procedure has no use for it. Pointer positions go through
// the letterbox into logical screen coordinates; windowId filters the events
// of other windows (0 accepts all).
Message translateSdlEvent(const SDL_Event& event, const Letterbox& box, uint32_t windowId);

// The message queue of the window. Messages the engine posts come out first,
// then what SDL delivered, in order. Mouse moves are merged while they wait,
// as Windows keeps at most one pending WM_MOUSEMOVE, so a pointer moved
// faster than the pass rate does not build up a backlog. Activation is
// reported only when it changes.
class SdlEvents final : public Events {
public:
    explicit SdlEvents(SdlDisplay& display) : display_(display) {}

    bool poll(Message& out) override;
    void post(const Message& msg) override;
    void discardRange(MsgKind first, MsgKind last) override;

    // Takes one SDL event into the queue (also used by the system dialog's
    // own loop for the events that are not its input).
    void take(const SDL_Event& event);
    // Takes every waiting SDL event, dropping focus changes: a message box of
    // our own takes the focus for a moment, which Windows does not report to
    // the application as deactivation.
    void takeAllIgnoringFocus();

private:
    void takeAll(bool ignoreFocus);
    void queue(const Message& msg);
    // The quit message, once, when the window was destroyed under the game.
    bool windowLost(Message& out);

    SdlDisplay& display_;
    std::deque<Message> posted_;
    std::deque<Message> pending_;
    bool active_ = false;
    bool lostReported_ = false;
};

} // namespace platform
