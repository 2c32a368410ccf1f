#include "platform/sdl/sdl_dialogs.h"

#include "platform/files.h"
#include "platform/log.h"
#include "platform/file_chooser_model.h"
#include "platform/sdl/file_chooser_paint.h"
#include "platform/sdl/label_font.h"
#include "platform/sdl/message_box_model.h"
#include "platform/sdl/message_box_paint.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/system_dialog_model.h"
#include "platform/sdl/system_dialog_paint.h"
#include "platform/sdl/volume_panel_model.h"
#include "platform/sdl/volume_panel_paint.h"

#include "platform/sdl/sdl_api.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

constexpr int kLabelPixelSize = 11;
enum ButtonId : int { kButtonOk = 1, kButtonYes = 2, kButtonNo = 3 };

Uint32 iconFlags(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

// What a dialog covers comes back when it closes.
class CoveredPixels {
public:
    CoveredPixels(SdlDisplay& display, const ScreenRect& area)
        : display_(display), area_(area), saved_(size_t(area.w) * size_t(area.h)) {
        uint16_t* pixels = display_.pixels();
        const int pitch = display_.pitchPixels();
        for (int y = 0; y < area_.h; ++y)
            std::copy_n(pixels + size_t(area_.y + y) * size_t(pitch) + size_t(area_.x), area_.w,
                        saved_.begin() + std::ptrdiff_t(y) * area_.w);
    }
    ~CoveredPixels() {
        uint16_t* pixels = display_.pixels();
        const int pitch = display_.pitchPixels();
        for (int y = 0; y < area_.h; ++y)
            std::copy_n(saved_.begin() + std::ptrdiff_t(y) * area_.w, area_.w,
                        pixels + size_t(area_.y + y) * size_t(pitch) + size_t(area_.x));
        display_.present(&area_, 1);
    }
    CoveredPixels(const CoveredPixels&) = delete;
    CoveredPixels& operator=(const CoveredPixels&) = delete;

private:
    SdlDisplay& display_;
    ScreenRect area_;
    std::vector<uint16_t> saved_;
};

// The input of a dialog drawn in our window, with positions in screen
// coordinates. Whatever else arrives meanwhile stays with the dialog, but for
// window events (activation) and the pointer's moves, which still reach the
// game later, in order; the window's close button closes the dialog as its
// Cancel would.
struct DialogEvent {
    enum Kind : uint8_t { None, CloseKey, Key, Text, Down, Move, Up, Wheel };
    Kind kind = None;
    uint32_t vkey = 0;
    bool shift = false;
    bool control = false;
    int x = 0, y = 0;
    int clicks = 0;
    int wheel = 0;
    char text[sizeof(SDL_TextInputEvent::text)] = {};
};

DialogEvent nextDialogEvent(SdlDisplay& display, SdlEvents& events) {
    DialogEvent out;
    // A window destroyed by another program closes the dialog as its Cancel
    // would; the game then ends.
    if (!display.window()) {
        out.kind = DialogEvent::CloseKey;
        return out;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 250)) return out;
    switch (e.type) {
    case SDL_KEYDOWN:
        if (isSystemKey(e.key.keysym.sym, e.key.keysym.mod)) {
            // Alt+F4 closes a dialog as its Cancel would.
            if (e.key.keysym.sym == SDLK_F4) out.kind = DialogEvent::CloseKey;
            break;
        }
        out.kind = DialogEvent::Key;
        out.vkey = vkeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
        out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        out.control = (e.key.keysym.mod & KMOD_CTRL) != 0;
        break;
    case SDL_TEXTINPUT:
        out.kind = DialogEvent::Text;
        std::copy_n(e.text.text, sizeof out.text - 1, out.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? DialogEvent::Down : DialogEvent::Up;
        out.clicks = e.button.clicks;
        display.windowToScreen(e.button.x, e.button.y, out.x, out.y);
        break;
    case SDL_MOUSEMOTION:
        out.kind = DialogEvent::Move;
        display.windowToScreen(e.motion.x, e.motion.y, out.x, out.y);
        // The game learns the pointer's last place once the dialog is gone
        // (moves merge), so its cursor is drawn there and not where it was.
        events.take(e);
        break;
    case SDL_MOUSEWHEEL:
        out.kind = DialogEvent::Wheel;
        out.wheel = e.wheel.y;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.kind = DialogEvent::CloseKey;
        } else {
            events.take(e);
        }
        break;
    case SDL_QUIT: out.kind = DialogEvent::CloseKey; break;
    default: break;
    }
    return out;
}

// The input loop of a dialog drawn in the window: keys, presses, drags and
// releases go to its model, the picture is painted again when its look
// changes, until the model (or `onClose`, for Escape and Alt+F4) gives a
// non-zero answer.
template <class Model, class Paint, class Close>
auto runDialogLoop(SdlDisplay& display, SdlEvents& events, Model& model, Paint paint, Close onClose) {
    decltype(onClose()) answer{};
    while (!answer) {
        const DialogEvent e = nextDialogEvent(display, events);
        switch (e.kind) {
        case DialogEvent::CloseKey: answer = onClose(); break;
        case DialogEvent::Key:
            answer = model.keyDown(e.vkey, e.shift);
            paint();
            break;
        case DialogEvent::Down:
            model.mouseDown(e.x, e.y);
            paint();
            break;
        case DialogEvent::Move: {
            const bool before = model.pressedLook(model.focus());
            model.mouseMove(e.x, e.y);
            if (model.pressedLook(model.focus()) != before) paint();
            break;
        }
        case DialogEvent::Up:
            answer = model.mouseUp(e.x, e.y);
            paint();
            break;
        default: break;
        }
    }
    return answer;
}

} // namespace

SdlDialogs::SdlDialogs(SdlDisplay& display, SdlEvents& events, Files& files, Log& log)
    : display_(display), events_(events), files_(files), log_(log) {}

SdlDialogs::~SdlDialogs() = default;

BoxAnswer SdlDialogs::messageBox(const std::string& caption, const std::string& text, BoxIcon icon,
                                 BoxButtons buttons) {
    logBox(log_, caption, text, icon);
    if (!display_.window()) {
        // No window to show it in: the text is on standard error. SDL's desktop box
        // would fork this process, which already runs threads, and such a
        // child can hang in the allocator; a question gets the answer that
        // changes nothing.
        return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
    if (LabelFont* font = labelFont()) {
        MessageBoxModel model(caption, text, buttons, [font](const std::string& t) { return font->textWidth(t); },
                              font->lineHeight(), display_.width(), display_.height());
        if (model.fits()) return windowBox(model, *font);
    }
    return systemBox(caption, text, icon, buttons);
}

BoxAnswer SdlDialogs::windowBox(MessageBoxModel& model, LabelFont& font) {
    const ScreenRect area = model.bounds();
    uint16_t* pixels = display_.pixels();
    const int pitch = display_.pitchPixels();
    CoveredPixels covered(display_, area);
    // The game may have hidden the pointer for its own sprite cursor.
    const int pointerWas = SDL_ShowCursor(SDL_QUERY);
    SDL_ShowCursor(SDL_ENABLE);

    auto paint = [&] {
        paintMessageBox(model, pixels, pitch, font);
        display_.present(&area, 1);
    };
    paint();

    runDialogLoop(display_, events_, model, paint, [&] { return model.close(); });
    SDL_ShowCursor(pointerWas);
    return model.answer();
}

BoxAnswer SdlDialogs::systemBox(const std::string& caption, const std::string& text, BoxIcon icon,
                                BoxButtons buttons) {
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonOk, "OK"}};
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kButtonYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonNo, "No"}};
    const bool askYesNo = buttons == BoxButtons::YesNo;

    SDL_MessageBoxData data{};
    data.flags = iconFlags(icon);
    data.window = display_.window();
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = askYesNo ? 2 : 1;
    data.buttons = askYesNo ? yesNo : ok;

    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // No box can be shown (no desktop): the text is in the
        // log already, and a question is answered with the choice that
        // changes nothing.
        return askYesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
    // The box took the focus for a moment; that is no deactivation of the game.
    events_.takeAllIgnoringFocus();
    if (display_.window()) SDL_RaiseWindow(display_.window());
    if (!askYesNo) return BoxAnswer::Ok;
    return pressed == kButtonYes ? BoxAnswer::Yes : BoxAnswer::No;
}

void SdlDialogs::beep() {
    // No sound of its own: the terminal's bell, if anyone is listening.
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

LabelFont* SdlDialogs::labelFont() {
    if (!fontTried_) {
        fontTried_ = true;
        std::string error;
        font_ = LabelFont::load(kLabelPixelSize, error);
        if (!font_) log_.write(LogLevel::Warning, "in-window dialogs without labels: " + error);
    }
    return font_.get();
}

int SdlDialogs::systemDialog(const SystemDialogRequest& request) {
    if (!display_.window()) return SYSDLG_NONE;
    SystemDialogModel model(request, display_.width(), display_.height());
    const ScreenRect area = model.bounds();
    uint16_t* pixels = display_.pixels();
    const int pitch = display_.pitchPixels();
    CoveredPixels covered(display_, area);

    LabelFont* font = labelFont();
    auto paint = [&] {
        paintSystemDialog(model, pixels, pitch, font);
        display_.present(&area, 1);
    };
    paint();

    return runDialogLoop(display_, events_, model, paint, [] { return int(SYSDLG_CANCEL); });
}

VolumeLevels SdlDialogs::volumePanel(const VolumeLevels& start,
                                     const std::function<void(const VolumeLevels&)>& changed) {
    if (!display_.window()) return start;
    VolumePanelModel model(start, display_.width(), display_.height());
    const ScreenRect area = model.bounds();
    if (area.x + area.w > display_.width() || area.y + area.h > display_.height()) return start;
    uint16_t* pixels = display_.pixels();
    const int pitch = display_.pitchPixels();
    CoveredPixels covered(display_, area);
    const int pointerWas = SDL_ShowCursor(SDL_QUERY);
    SDL_ShowCursor(SDL_ENABLE);

    LabelFont* font = labelFont();
    auto paint = [&] {
        paintVolumePanel(model, pixels, pitch, font);
        display_.present(&area, 1);
    };
    paint();

    using Outcome = VolumePanelModel::Outcome;
    Outcome outcome = Outcome::Stay;
    while (outcome != Outcome::Close) {
        const DialogEvent e = nextDialogEvent(display_, events_);
        const bool okLook = model.okPressedLook();
        switch (e.kind) {
        case DialogEvent::CloseKey: outcome = Outcome::Close; break;
        case DialogEvent::Key: outcome = model.keyDown(e.vkey, e.shift); break;
        case DialogEvent::Down: outcome = model.mouseDown(e.x, e.y); break;
        case DialogEvent::Move: outcome = model.mouseMove(e.x, e.y); break;
        case DialogEvent::Up: outcome = model.mouseUp(e.x, e.y); break;
        default: continue;
        }
        if (outcome == Outcome::Changed && changed) changed(model.levels());
        if (e.kind != DialogEvent::Move || outcome == Outcome::Changed || okLook != model.okPressedLook()) paint();
    }
    SDL_ShowCursor(pointerWas);
    return model.levels();
}

std::string SdlDialogs::openFileDialog(const std::string& extension) {
    return fileChooser(ChooserKind::Open, extension);
}

std::string SdlDialogs::saveFileDialog(const std::string& extension) {
    return fileChooser(ChooserKind::Save, extension);
}

std::string SdlDialogs::fileChooser(ChooserKind kind, const std::string& extension) {
    if (!display_.window()) return {};
    const std::string folder = files_.savesFolder();
    FileChooserModel model(kind, extension, FileChooserModel::savedGames(files_.list(folder), extension),
                           display_.width(), display_.height());
    if (kind == ChooserKind::Open) model.offer(lastOpened_);
    const ScreenRect area = model.bounds();
    if (area.x + area.w > display_.width() || area.y + area.h > display_.height()) {
        log_.write(LogLevel::Warning, "the screen is too small for the saved-game chooser");
        return {};
    }
    uint16_t* pixels = display_.pixels();
    const int pitch = display_.pitchPixels();
    CoveredPixels covered(display_, area);

    LabelFont* font = labelFont();
    auto paint = [&] {
        paintFileChooser(model, pixels, pitch, font);
        display_.present(&area, 1);
    };
    paint();

    // Typed characters arrive as text only while text input is on; the game
    // itself runs with it off.
    SDL_StartTextInput();
    ChooserOutcome outcome = ChooserOutcome::Stay;
    while (outcome == ChooserOutcome::Stay) {
        const DialogEvent e = nextDialogEvent(display_, events_);
        switch (e.kind) {
        case DialogEvent::CloseKey: outcome = ChooserOutcome::Cancel; break;
        case DialogEvent::Key:
            outcome = model.keyDown(e.vkey, e.control);
            paint();
            break;
        case DialogEvent::Text:
            model.typeText(e.text);
            paint();
            break;
        case DialogEvent::Down:
            outcome = model.mouseDown(e.x, e.y, e.clicks >= 2);
            paint();
            break;
        case DialogEvent::Move: {
            const bool before = model.pressedLook(0) || model.pressedLook(1);
            model.mouseMove(e.x, e.y);
            if ((model.pressedLook(0) || model.pressedLook(1)) != before) paint();
            break;
        }
        case DialogEvent::Up:
            outcome = model.mouseUp(e.x, e.y);
            paint();
            break;
        case DialogEvent::Wheel:
            model.wheel(e.wheel);
            paint();
            break;
        default: break;
        }
    }
    SDL_StopTextInput();
    if (outcome != ChooserOutcome::Ok) return {};
    if (kind == ChooserKind::Open) lastOpened_ = model.chosenName();
    return folder + "/" + model.chosenName();
}

} // namespace platform
