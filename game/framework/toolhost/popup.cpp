/*
 * Keeps a single popup panel for the tool-screen host. Constructing a PopupPanel switches the host
 * to ROUTE_POPUP, makes the panel currentPopup and creates popupChildren, which the host's onEvent
 * then feeds. init places the panel and the child views and buttons, which position themselves
 * from the panel's origin and join the same list. Disposing the panel empties and destroys that
 * list, returns routing to the screen and destroys the panel.
 */
#include "game/framework/toolhost/popup.h"

#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/toolhost/screen_objects.h"

ObjectRef<PopupPanel> currentPopup;
ObjectRef<List> popupChildren;

namespace {

void joinPanel(View* member) {
    // Members are added at the front. Nothing joins when no panel list exists.
    if (List* children = popupChildren.get()) children->addToFront(member);
}

// Places a child from the panel's origin and draws it.
void placeChild(View& child, int dx, int dy) {
    PopupPanel* panel = currentPopup.get();
    // With no panel the offsets act as absolute coordinates.
    child.x = (panel ? panel->originX : 0) + dx;
    child.y = (panel ? panel->originY : 0) + dy;
    child.draw();
    joinPanel(&child);
}

} // namespace

void popupResetGlobals() {
    currentPopup = nullptr;
    popupChildren = nullptr;
}

// ---------------------------------------------------------------- PopupPanel

PopupPanel::PopupPanel() {
    if (currentPuzzle) currentPuzzle->routing = ROUTE_POPUP;
    currentPopup = this;
    popupChildren = new List;
}

PopupPanel::~PopupPanel() {
    // However the panel goes, the host's events come back to the screen.
    if (currentPuzzle && currentPopup.get() == this) currentPuzzle->routing = 0;
}

void PopupPanel::init(int newX, int newY) {
    originX = x = newX;
    originY = y = newY;
    draw();
    joinPanel(this);
}

void PopupPanel::dispose() {
    ObjectRun run(this);
    if (List* children = popupChildren.get()) {
        if (!children->isEmpty()) children->dispose();
        objDestroy(children);
    }
    if (currentPuzzle) currentPuzzle->routing = 0;
    // A panel that never joined its list goes too.
    objDestroy(this);
}

// ---------------------------------------------------------------- children

PopupView::PopupView() = default;

void PopupView::init(int dx, int dy) { placeChild(*this, dx, dy); }

void PopupView::dispose() {
    // The view leaves the list before disposing, so the panel's later disposal of the list does
    // not reach it.
    if (List* children = popupChildren.get()) children->release(this);
    Object::dispose();
}

PopupButton::PopupButton() = default;

void PopupButton::init(int dx, int dy) { placeChild(*this, dx, dy); }

void PopupButton::action() {}

int PopupButton::onEvent(EventRecord* event) {
    // Outside the button a pressed cel is returned to up and the event passes on. Inside, action
    // runs only on release, and any answer except ignored consumes the event.
    if (!containsEvent(event)) {
        if (cel == BUTTON_PRESSED) setCel(BUTTON_UP);
        return 0;
    }
    const ButtonAnswer answer = buttonPressOver(*this);
    if (answer == BUTTON_RELEASED) action();
    return answer != BUTTON_IGNORED ? 1 : 0;
}
