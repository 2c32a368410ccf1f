#pragma once
// Filling in the report form in the headless game the way a player does,
// shared by the tool tests (ToolHarness) and the scenario runner's report
// commands: an entry of the shown choice list is picked by moving onto its
// line and clicking it; Send is clicked once the form takes it.
namespace quorvane {

class Harness;

enum class FormStep {
    Done,          // the entry was picked / the form was sent
    NoList,        // no choice list came up
    NotOffered,    // the list shows no such entry
    NoForm,        // no form to send
    StillOpen,     // sent, but the form never closed
    ControlsOff,   // sent, but the controls never came back
};

// Waits (at most maxTicks) for the form to show a choice list with the
// controls on, then picks entry `index` (counted from 0, as the answers are).
FormStep formPickEntry(Harness& game, int index, int maxTicks = 600);
// Waits until the form takes Send (typed, no list shown, controls on),
// clicks it, then runs until the form is gone and the controls are on, or
// the report closed the host (at most maxTicks each).
FormStep formSend(Harness& game, int maxTicks = 600);

} // namespace quorvane
