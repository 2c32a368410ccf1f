#pragma once
// The push buttons of the start menu and the game-over room, and what they
// do: restore a saved game, quit, play the opening.
#include "game/framework/views/view.h"

// A view that works as a push button while the controls are on: a left
// press inside shows cel 1, the release inside shows cel 0 and runs the
// action. Any event inside is taken; pressing and releasing outside does
// nothing.
class ButtonView60000 : public View {
public:
    using Action = void (*)(ButtonView60000& button);

    struct Row {
        const char* name;
        int view;
        int x, y;
        bool opaque;
        Action action;
    };

    explicit ButtonView60000(const Row& row);   // built, drawn and listed
    int onEvent(EventRecord* event) override;
    void highlight() override;
    virtual void action();

private:
    const Row& row_;
};

// The open-file dialog for saved games; a chosen game is restored and its
// room entered. The sprite cursor comes back before the room changes, as
// after the system dialog, and the restored room sets its own (the target
// room keeps the Windows cursor, a movie the arrow).
void restoreSavedGame();
// Ends the program at the main loop's next pass.
void quitGame();
