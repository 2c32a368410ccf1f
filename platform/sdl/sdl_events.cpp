/*
 * Turns SDL events into the engine's window messages and holds them in two queues until the engine
 * asks. poll hands out a one-time quit once the window is gone, then the messages the engine
 * posted, then those translated from SDL. Events are read from SDL only when pending_ is empty.
 * take redraws the display on size and expose events before translating, drops events that
 * translate to None, and drops activations that do not change active_. queue merges back-to-back
 * mouse moves. Each event is mapped with the letterbox and window id that the display reports when
 * it is taken.
 */
#include "platform/sdl/sdl_events.h"

#include "platform/sdl/sdl_api.h"

#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/x11_errors.h"

#include <algorithm>

namespace platform {

namespace {

// Only kind and the mapped position are set; every other field keeps the Message defaults.
Message pointerMessage(MsgKind kind, const Letterbox& box, int wx, int wy) {
    Message m;
    m.kind = kind;
    windowToLogical(box, wx, wy, m.x, m.y);
    return m;
}

// Any button other than left, right or middle gives None, so take drops the event.
MsgKind buttonKind(uint8_t button, bool down) {
    switch (button) {
    case SDL_BUTTON_LEFT: return down ? MsgKind::LButtonDown : MsgKind::LButtonUp;
    case SDL_BUTTON_RIGHT: return down ? MsgKind::RButtonDown : MsgKind::RButtonUp;
    case SDL_BUTTON_MIDDLE: return down ? MsgKind::MButtonDown : MsgKind::MButtonUp;
    default: return MsgKind::None;
    }
}

} // namespace

Message translateSdlEvent(const SDL_Event& e, const Letterbox& box, uint32_t windowId) {
    Message m;
    switch (e.type) {
    case SDL_KEYDOWN: {
        // A key event whose windowID is 0 is accepted even when a window id is given, whereas
        // pointer and window events must match exactly whenever windowId is nonzero.
        if (windowId && e.key.windowID && e.key.windowID != windowId) break;
        const auto& ks = e.key.keysym;
        if (isSystemKey(ks.sym, ks.mod)) break;   // WM_SYSKEYDOWN: not the game's
        const uint32_t vkey = vkeyFromSdl(ks.sym, ks.scancode);
        // Keys that vkeyFromSdl gives no code for leave the message as None, so they never reach
        // the engine.
        if (vkey == 0) break;
        m.kind = MsgKind::KeyDown;
        m.vkey = vkey;
        m.shift = (ks.mod & KMOD_SHIFT) != 0;
        m.control = (ks.mod & KMOD_CTRL) != 0;
        break;
    }
    case SDL_MOUSEMOTION:
        if (windowId && e.motion.windowID != windowId) break;
        m = pointerMessage(MsgKind::MouseMove, box, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (windowId && e.button.windowID != windowId) break;
        const MsgKind kind = buttonKind(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        if (kind != MsgKind::None) m = pointerMessage(kind, box, e.button.x, e.button.y);
        break;
    }
    case SDL_WINDOWEVENT:
        if (windowId && e.window.windowID != windowId) break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m.kind = MsgKind::Activate;
            m.active = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m.kind = MsgKind::Activate;
            m.active = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED: m.kind = MsgKind::Paint; break;
        case SDL_WINDOWEVENT_CLOSE: m.kind = MsgKind::WindowClose; break;
        default: break;
        }
        break;
    // SDL_QUIT becomes the same WindowClose as the window's close button, so the engine handles
    // both alike.
    case SDL_QUIT: m.kind = MsgKind::WindowClose; break;
    default: break;
    }
    return m;
}

void SdlEvents::post(const Message& msg) { posted_.push_back(msg); }

bool SdlEvents::windowLost(Message& out) {
    // Another program destroyed the window: nothing can be shown or asked
    // any more, so the game ends at once, as when the session ends.
    if (lostReported_ || !x11WindowGone()) return false;
    // x11WindowGone stays true once the window is lost, so this flag is what keeps the Quit from
    // coming out more than once.
    lostReported_ = true;
    out = Message{};
    out.kind = MsgKind::Quit;
    out.exitCode = 0;
    return true;
}

bool SdlEvents::poll(Message& out) {
    // The loss check comes first, so a destroyed window ends the game before any queued message is
    // handed out; posted messages come before SDL's.
    if (windowLost(out)) return true;
    if (!posted_.empty()) {
        out = posted_.front();
        posted_.pop_front();
        return true;
    }
    // SDL is drained only when pending_ is empty, so a backlog is used up before new events are
    // read; the second loss check catches a loss noticed during this drain.
    if (pending_.empty()) takeAll(false);
    if (windowLost(out)) return true;
    if (pending_.empty()) return false;
    out = pending_.front();
    pending_.pop_front();
    return true;
}

void SdlEvents::discardRange(MsgKind first, MsgKind last) {
    takeAll(false);   // what SDL holds counts as pending too
    // The comparison uses the enum values, so which kinds fall between first and last follows
    // MsgKind's declaration order, with both ends included.
    auto inRange = [first, last](const Message& m) { return m.kind >= first && m.kind <= last; };
    std::erase_if(posted_, inRange);
    std::erase_if(pending_, inRange);
}

void SdlEvents::take(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_EXPOSED))
        display_.redraw();   // the window may show nothing until the engine repaints
    const Message m = translateSdlEvent(event, display_.pointerBox(), display_.windowId());
    if (m.kind == MsgKind::None) return;
    // active_ starts false, so a first focus-lost is dropped as no change, while a first
    // focus-gained is reported.
    if (m.kind == MsgKind::Activate) {
        if (m.active == active_) return;
        active_ = m.active;
    }
    queue(m);
}

void SdlEvents::takeAllIgnoringFocus() { takeAll(true); }

void SdlEvents::takeAll(bool ignoreFocus) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Focus events skipped here never reach take, so active_ keeps its value and the engine
        // sees no activation change.
        if (ignoreFocus && e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
             e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
            continue;
        take(e);
    }
}

void SdlEvents::queue(const Message& msg) {
    // Only a move directly behind another move is replaced, so clicks keep their place:
    // [Move(1,1), LDown, Move(2,2)] plus Move(3,3) gives [Move(1,1), LDown, Move(3,3)].
    if (msg.kind == MsgKind::MouseMove && !pending_.empty() &&
        pending_.back().kind == MsgKind::MouseMove) {
        pending_.back() = msg;
        return;
    }
    pending_.push_back(msg);
}

} // namespace platform
