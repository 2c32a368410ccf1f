/*
 * Wraps one engine text slot. draw stores the text, sets font, colour and position, creates the
 * slot and remembers its sprite; erase and stamp release the slot. highlight, erase and stamp
 * check ownsSlot first, so a slot that was freed elsewhere is forgotten rather than touched.
 */
#include "game/framework/views/print.h"

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/gfx/wintext.h"
#include "game/framework/game/game.h"

namespace {

// The slot still shows this Print's text (a plane closed under it frees it).
bool ownsSlot(int handle, Sprite* sprite) { return handle >= 0 && sprite && txtSprite(handle) == sprite; }

} // namespace

Print::Print() { name = "Print"; }

Print::~Print() { erase(); }

void Print::dispose() {
    erase();
    objDestroy(this);
}

int Print::draw(const char* newText) {
    // A null text stores an empty one and clears hasText, so redraw then refuses. Without the
    // room's plane nothing is drawn, but the text stays stored.
    text = newText ? newText : "";
    hasText = newText != nullptr;
    const int plane = gameObject ? gameObject->background : -1;
    if (!backPlane(plane)) return 0;
    txtSetFont(face, height, style);
    if (txtGetColor() != colour) txtSetColor(colour);
    txtSetPosition(static_cast<int16_t>(x), static_cast<int16_t>(y));
    handle = static_cast<int16_t>(txtCreate(plane, priority, text.c_str()));
    sprite_ = handle >= 0 ? txtSprite(handle) : nullptr;
    drawnHeight = txtHeight();
    drawnWidth = txtWidth(text.c_str());
    return 1;
}

int Print::redraw() {
    if (!hasText) {
        errInfo("No String attached to Print");
        return 0;
    }
    // A copy is needed because draw assigns text from the pointer it is given.
    const std::string again = text;
    return draw(again.c_str());
}

void Print::highlight(int on) {
    if (!ownsSlot(handle, sprite_)) {
        errInfo("No String attached to Print");
        return;
    }
    txtRecolor(handle, on ? highlightColour : colour);
}

void Print::erase() {
    if (ownsSlot(handle, sprite_)) txtRemove(handle);
    // The handle is reset even when the slot was stale.
    handle = -1;
    sprite_ = nullptr;
}

void Print::stamp() {
    if (ownsSlot(handle, sprite_)) txtStamp(handle);
    handle = -1;
    sprite_ = nullptr;
}
