/*
 * Drives the headless game's email form by ticking the harness. formPickEntry waits for a shown
 * choice list with controls on, then finds the choiceLines entry whose index matches and moves
 * onto its centre before clicking it. formSend waits until the form neither types nor shows
 * choices, clicks the popup child named SendButton, then ticks until the form is gone and controls
 * return.
 */
#include "tools/harness/form_drive.h"

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/email_send.h"
#include "tools/harness/harness.h"

namespace quorvane {

namespace {

// With no current user the controls count as off.
bool controlsOn() { return currentUser && currentUser->controls; }

ChoiceLine* shownEntry(int index) {
    EmailSend* form = emailSend.get();
    List* lines = choiceLines.get();
    // Each missing piece gives nullptr, which formPickEntry reports as NoList, or as NotOffered
    // when choices are shown.
    if (!form || !form->showsChoices() || !lines) return nullptr;
    for (Node* n = lines->firstNode(); n; n = n->next)
        if (auto* line = dynamic_cast<ChoiceLine*>(n->element()); line && line->index == index) return line;
    return nullptr;
}

View* sendButton() {
    List* children = popupChildren.get();
    for (Node* n = children ? children->firstNode() : nullptr; n; n = n->next)
        if (auto* v = dynamic_cast<View*>(n->element()); v && v->name == "SendButton") return v;
    return nullptr;
}

} // namespace

FormStep formPickEntry(Harness& game, int index, int maxTicks) {
    for (int t = 0; t < maxTicks && emailSend && !(emailSend->showsChoices() && controlsOn()); ++t) game.ticks(1);
    ChoiceLine* line = shownEntry(index);
    if (!line) return emailSend && emailSend->showsChoices() ? FormStep::NotOffered : FormStep::NoList;
    // Integer centre of the line: left 10, right 101 gives x 55.
    const int x = (line->left + line->right) / 2, y = (line->top + line->bottom) / 2;
    game.move(x, y);
    game.ticks(1);
    game.click(x, y);
    game.ticks(1);
    return FormStep::Done;
}

FormStep formSend(Harness& game, int maxTicks) {
    // Send is ignored while the form types or waits for an answer.
    for (int t = 0; t < maxTicks && emailSend && (emailSend->typing() || emailSend->showsChoices() || !controlsOn());
         ++t)
        game.ticks(1);
    // Without the button the result is NoForm, even while the form is still up.
    View* button = emailSend ? sendButton() : nullptr;
    if (!button) return FormStep::NoForm;
    game.click(button->x + button->width / 2, button->y + button->height / 2);
    // A report that ends the game closes the host: the controls are then
    // the next room's.
    int t = 0;
    for (; t < maxTicks && (emailSend || (currentPuzzle && !controlsOn())); ++t) game.ticks(1);
    // Reaching here before maxTicks means the form closed and either no puzzle remains or its
    // controls came back.
    if (t < maxTicks) return FormStep::Done;
    return emailSend ? FormStep::StillOpen : FormStep::ControlsOff;
}

} // namespace quorvane
