#pragma once
// The report form: a popup panel over the current tool screen in which a
// form page is typed out letter by letter. Its CHOICES= and IFCHOICES= tags
// stop the typing and offer a framed list of answers; each answer picked is
// written into the form, and Send hands the answers (`reportAnswers`) to
// the report button that opened the form.
//
// At most five choice lists count (the size of `reportAnswers` and of
// `reportChoices`): a form's sixth and later lists are dropped, not shown
// and not counted, and the typing goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/views/feature.h"
#include "game/framework/toolhost/popup.h"

class HTMLFile;
class List;
class Print;
class Script;
class Sound;

class EmailSend : public PopupPanel {
public:
    // Opens form `form` (a page resource) over the current screen; `toCue`
    // is cued once the form has been sent.
    EmailSend(int form, Object* toCue);
    ~EmailSend() override;

    void cue() override;                        // typeForm
    int onEvent(EventRecord* event) override;   // the choice lines, else the form's links
    // Closes the form: its page file, sound, choice lines and the panel
    // with every child go; the host's events go back to the screen.
    void dispose() override;

    // Reads the form page on with the typewriter; controls on.
    void typeForm();
    // A choice list of the form page (kind 0 CHOICES=, 1 IFCHOICES=).
    void showChoices(const std::vector<std::string>& entries, int kind);
    // An answer was picked: it is written into the form and typing goes on.
    void answer(int index, const std::string& text);
    // The highlight bar over a choice line.
    void highlightAt(int x, int y);

    bool showsChoices() const { return choiceShown != 0; }
    // True while the typewriter types a line of the form.
    bool typing() const;

    // Send: the form closes, then the kept object is cued.
    void send();
    // Cancel and Close: the form closes and the report ends unsent.
    void cancel();

    ObjectRef<Object> cueObject;   // the report button to cue when sent
    int32_t answersCount = 0;      // lists answered (index into reportAnswers)
    int32_t listCount = 0;         // IFCHOICES= lists shown (list of reportChoices)
    int32_t choiceShown = 0;       // 1 while a choice list waits for an answer
    ObjectRef<View> frame[5];      // back panel, top, bottom, left and right edges
    ObjectRef<View> bar;           // the highlight bar
    Sound* sound = nullptr;        // owned: the form's sounds
    int32_t form = 0;              // the form page
    HTMLFile* file = nullptr;      // owned: the form page as it is typed

private:
    void dropChoiceFrame();
};

// One offered entry of the shown choice list.
class ChoiceLine : public TextFeature {
public:
    ChoiceLine(int entryIndex, int atX, int atY, const std::string& text);
    // Inside: the highlight bar the first time, a left-button-up picks the
    // entry; taken. Outside: forgets the bar; not taken.
    int onEvent(EventRecord* event) override;
    void dispose() override;   // the entry's text goes, then the line

    int32_t index = 0;
    bool barShown = false;
};

// The open form, null when none. Both are weak references: they need no
// resetting, and a form still open when the game ends is closed with its
// host.
extern ObjectRef<EmailSend> emailSend;
// The shown choice lines, newest first (owned by the open form).
extern ObjectRef<List> choiceLines;

// The tools that show movie frames redraw their window after a report form
// closed over them; they hand the script that does it (named "redrawscript",
// or "kneedrawscript" for report code 57). Null: no such tool is built.
extern Script* (*toolRedrawScript)(int reportCode);
// Attaches the redraw of the video tool under a closed form to the host, for
// the current report code. Making it may close the host (a tool's report can
// end it): a redraw made with no host left to run it is thrown away.
void attachToolRedraw();

// The form's pictures and sounds.
constexpr int VIEW_EMAIL_FORM = 402;
constexpr int EMAIL_FORM_X = 20, EMAIL_FORM_Y = 20;
constexpr int EMAIL_FORM_MARGIN = 55;   // the pen's margin and first line
constexpr int SOUND_FORM_OPEN = 41006, SOUND_FORM_SEND = 41007, SOUND_FORM_CLOSE = 41008;
constexpr uint32_t CHOICE_LINE_COLOUR = 0x0000FF;
constexpr int CHOICE_LINE_HEIGHT = 8;
constexpr int CHOICE_COLUMN_END_Y = 375;   // past this a new column starts
