#pragma once
// Popup panels: modal boxes over a tool screen (the e-mail form, the report
// box, a panel of the image tool). While a panel is open the host hands
// every event to the panel's list only; closing the panel deletes it with
// all its children and gives the events back to the screen.
//
// A child button's action may close its own panel: the panel and its
// children leave the list at once and the running button is deleted once
// its operation has returned.
#include <cstdint>

#include "game/framework/views/view.h"

class List;

class PopupPanel : public View {
public:
    // Routes the host's events to a new `popupChildren`.
    PopupPanel();
    ~PopupPanel() override;
    // Closes the panel: it and its children are deleted, routing back to 0.
    void dispose() override;
    // Origin and position (x, y); drawn in the host's plane; joins the front
    // of `popupChildren`.
    void init(int newX, int newY) override;

    int32_t originX = 0, originY = 0;
};

// A picture of the panel, placed from the panel's origin.
class PopupView : public View {
public:
    PopupView();
    void init(int dx, int dy) override;
    void dispose() override;   // leaves popupChildren; deathList takes it
};

// A button of the panel, placed from the panel's origin.
class PopupButton : public View {
public:
    PopupButton();
    void init(int dx, int dy) override;
    int onEvent(EventRecord* event) override;
    virtual void action();
};

// The panel on screen and the list of it and its children. Both become
// null once their objects are gone.
extern ObjectRef<PopupPanel> currentPopup;
extern ObjectRef<List> popupChildren;

void popupResetGlobals();
