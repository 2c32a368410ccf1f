#include "game/framework/hypertext/email_send.h"

#include <algorithm>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/reports.h"
#include "game/framework/hypertext/typewriter.h"

ObjectRef<EmailSend> emailSend;
ObjectRef<List> choiceLines;
Script* (*toolRedrawScript)(int reportCode) = nullptr;

namespace {

bool videoToolOpen() { return storyFlags && storyFlags->test(FLAG_VIDEO_TOOL_OPEN); }

void setControls(int on) {
    if (currentUser) currentUser->setControls(on);
}

// Loops of the form's view.
constexpr int kLoopPanel = 0, kLoopFrame = 1, kLoopSend = 2, kLoopCancel = 3, kLoopBar = 4, kLoopClose = 5;
constexpr int kPanelPriority = 700, kButtonPriority = 702;
constexpr int kBackPriority = 708, kEdgePriority = 709, kBarPriority = 750;
// The form's text lies over the panel and its buttons, under a shown choice
// list; the choice lines over their frame and over the highlight bar (a
// scaled sprite is drawn without its shading, so a bar on top would hide
// the line it marks).
constexpr int kFormTextPriority = 705, kChoiceLinePriority = 760;
constexpr int kSendX = 108, kSendY = 230, kCancelX = 199, kCancelY = 230, kCloseX = 290, kCloseY = 9;
constexpr int kLineStep = 15;        // between choice lines, and from the pen to the first
constexpr int kFrameMargin = 20;     // added to the list's height
// Added to the list's width: the text starts a line step in from the
// frame's left, so as much again keeps it as clear of the right edge.
constexpr int kFrameWidthMargin = 2 * kLineStep;
constexpr int kFrameMinimum = 60;
constexpr int kScaleUnit = 32;       // scale per pixel of a 16-pixel cel (512 is 1.0)
constexpr int kBarShadeMode = SHADE_BLEND;
constexpr uint32_t kBarShadeColour = 89773;
constexpr int kBarShadeStrength = 50;

enum class FormAction { Send, Cancel, Close };

// Send, Cancel and Close. A click plays the button's sound with the
// controls off and acts when it ends (at once while a video tool owns the
// sound).
class FormButton : public PopupButton {
public:
    explicit FormButton(FormAction what) : what_(what) {
        name = what == FormAction::Send ? "SendButton" : what == FormAction::Cancel ? "CancelButton" : "CloseButton";
    }

    int onEvent(EventRecord* event) override {
        EmailSend* form = emailSend.get();
        if (!form || form->typing()) return 0;
        if (what_ != FormAction::Close && form->showsChoices()) return 0;
        return PopupButton::onEvent(event);
    }

    void action() override {
        EmailSend* form = emailSend.get();
        if (!form) return;
        if (videoToolOpen()) return act();
        setControls(0);
        playSoundThenCue(form->sound, what_ == FormAction::Send ? SOUND_FORM_SEND : SOUND_FORM_CLOSE, this);
    }

    // The button's sound ended.
    void cue() override {
        ObjectRun run(this);   // closing the form deletes its buttons
        act();
    }

private:
    void act() {
        EmailSend* form = emailSend.get();
        if (!form) return setControls(1);
        if (what_ == FormAction::Send) form->send();
        else form->cancel();
    }

    FormAction what_;
};

void placeButton(FormAction what, int loop, int dx, int dy) {
    auto* button = new FormButton(what);
    button->view = VIEW_EMAIL_FORM;
    button->loop = loop;
    button->cel = 0;
    button->init(dx, dy);
    button->setPriority(kButtonPriority);
    button->makeOpaque();
}

// A frame piece or the bar: drawn at (x, y) of the play area, opaque,
// scaled, in the front of popupChildren.
View* placePiece(int loop, int cel, int x, int y, int priority, int scaleX, int scaleY) {
    auto* piece = new PopupView;
    piece->name = loop == kLoopBar ? "ChoiceBar" : "ChoiceFrame";
    piece->view = VIEW_EMAIL_FORM;
    piece->loop = loop;
    piece->cel = cel;
    PopupPanel* panel = currentPopup.get();
    piece->init(x - (panel ? panel->originX : 0), y - (panel ? panel->originY : 0));
    piece->setPriority(priority);
    piece->makeOpaque();
    if (piece->sprite) sprSetScale(piece->sprite, scaleX, scaleY);
    return piece;
}

} // namespace

void attachToolRedraw() {
    if (!toolRedrawScript || !currentPuzzle) return;
    const ObjectRef<IntrPuzz> host = currentPuzzle;
    Script* redraw = toolRedrawScript(pageState[0]);
    if (!redraw) return;
    IntrPuzz* still = host.get();
    if (still && still == currentPuzzle && !still->closed()) still->attachScript(redraw);
    else redraw->dispose();
}

// ---------------------------------------------------------------- EmailSend

EmailSend::EmailSend(int formNumber, Object* toCue) : cueObject(toCue) {
    name = "EmailSend";
    emailSend = this;
    std::fill(std::begin(reportAnswers), std::end(reportAnswers), 0);
    sound = new Sound;

    view = VIEW_EMAIL_FORM;
    loop = kLoopPanel;
    cel = 0;
    init(EMAIL_FORM_X, EMAIL_FORM_Y);
    setPriority(kPanelPriority);
    makeOpaque();

    file = new HTMLFile;
    file->textPriority = kFormTextPriority;
    currentHTMLFile = file;
    choiceLines = new List;

    placeButton(FormAction::Send, kLoopSend, kSendX, kSendY);
    placeButton(FormAction::Cancel, kLoopCancel, kCancelX, kCancelY);
    placeButton(FormAction::Close, kLoopClose, kCloseX, kCloseY);

    // Start: the pen at the form's margin; the form takes the events before
    // its buttons.
    pageWords.pageMargin = pageWords.pageTop = EMAIL_FORM_MARGIN;
    form = formNumber;
    file->reset();
    if (List* children = popupChildren.get()) {
        children->release(this);
        children->addToFront(this);
    }
    setControls(0);
    if (videoToolOpen()) cue();
    else playSoundThenCue(sound, SOUND_FORM_OPEN, this);
}

EmailSend::~EmailSend() {
    // A form deleted without closing (the game ending) still lets go of all.
    if (file) {
        if (currentHTMLFile == file) currentHTMLFile = nullptr;
        HTMLFile* leaving = file;
        file = nullptr;
        objDestroy(leaving);
    }
    if (sound) sound->client = nullptr;
    objClear(sound);
    if (List* lines = choiceLines.get()) objDestroy(lines);
}

void EmailSend::cue() { typeForm(); }

void EmailSend::typeForm() {
    if (!file) return;
    currentHTMLFile = file;
    if (const char* text = resOpenPage(form)) {
        const int32_t size = resPageSize();
        file->reader.setText(reinterpret_cast<const uint8_t*>(text), size > 0 ? static_cast<size_t>(size) : 0);
        file->size = file->reader.textSize;
        typeOn(file);
        resClosePage();
        resPurge(form, RES_HTM);
    } else {
        errDebug("report form %d cannot be had: an empty form", form);
    }
    setControls(1);
}

bool EmailSend::typing() const { return file && file->reader.typeBusy; }

int EmailSend::onEvent(EventRecord* event) {
    if (choiceShown) {
        List* lines = choiceLines.get();
        if (!lines) return 0;
        ObjectRun run(lines);
        return lines->onEvent(event);
    }
    if (!file || !file->links) return 0;
    List* links = file->links;
    ObjectRun run(links);
    return links->onEvent(event);
}

void EmailSend::showChoices(const std::vector<std::string>& entries, int kind) {
    if (!file || choiceShown) return;
    // Only five lists fit the choices and the answers: later ones are dropped.
    if (kind == 1 && listCount >= REPORT_LISTS) return;
    if (answersCount >= REPORT_LISTS) return;
    List* lines = choiceLines.get();
    if (!lines) return;

    const int penX = file->reader.penX, penY = file->reader.penY;
    int x0 = penX + kLineStep, lineY = penY + kLineStep;
    int widest = 0, columnWidth = 0, columnOffset = 0, rows = 0;
    bool offeredAny = false;
    const int count = std::min<int>(static_cast<int>(entries.size()), REPORT_LIST_ENTRIES);
    for (int i = 0; i < count; ++i) {
        const bool offered = kind == 0 || reportChoices[listCount * REPORT_LIST_ENTRIES + i] != 0;
        if (offered) {
            auto* line = new ChoiceLine(i, x0, lineY, entries[static_cast<size_t>(i)]);
            lines->addToFront(line);
            lineY += kLineStep;
            rows += kLineStep;
            const int textWidth = line->right - line->left;
            columnWidth = std::max(columnWidth, columnOffset + textWidth);
            widest = std::max(widest, textWidth);
            offeredAny = true;
        }
        if (lineY > CHOICE_COLUMN_END_Y) {
            x0 = x0 + columnWidth + kLineStep;
            lineY = penY + kLineStep;
            columnOffset = 2 * columnWidth + kLineStep;
        }
    }
    if (kind == 1) ++listCount;
    if (!offeredAny) return;

    choiceShown = 1;
    columnWidth = std::max(columnWidth + kFrameWidthMargin, kFrameMinimum);
    rows = std::max(rows + kFrameMargin, kFrameMinimum);
    View* highlight = placePiece(kLoopBar, 0, penX, penY, kBarPriority, kSpriteScaleOne, kSpriteScaleOne);
    if (highlight->sprite) {
        const int celHeight = highlight->height;
        sprSetScale(highlight->sprite, widest * kScaleUnit, (celHeight - 2) * 256 / 7);
        sprSetShade(highlight->sprite, kBarShadeMode, kBarShadeColour, kBarShadeStrength);
    }
    highlight->hide();
    bar = highlight;
    frame[0] = placePiece(kLoopFrame, 0, penX, penY, kBackPriority, columnWidth * kScaleUnit, rows * kScaleUnit);
    frame[1] = placePiece(kLoopFrame, 2, penX, penY, kEdgePriority, columnWidth * kScaleUnit, kSpriteScaleOne);
    frame[2] = placePiece(kLoopFrame, 2, penX, penY + rows, kEdgePriority, columnWidth * kScaleUnit, kSpriteScaleOne);
    frame[3] = placePiece(kLoopFrame, 1, penX, penY, kEdgePriority, kSpriteScaleOne, rows * kScaleUnit);
    frame[4] = placePiece(kLoopFrame, 1, penX + columnWidth - 2, penY, kEdgePriority, kSpriteScaleOne,
                          rows * kScaleUnit);
}

void EmailSend::highlightAt(int atX, int atY) {
    View* highlight = bar.get();
    if (!highlight) return;
    highlight->show();
    highlight->setPosition(atX, atY);
}

void EmailSend::dropChoiceFrame() {
    if (List* lines = choiceLines.get()) lines->dispose();
    for (ObjectRef<View>& piece : frame)
        if (View* p = piece.get()) {
            piece = nullptr;
            p->dispose();
        }
    if (View* highlight = bar.get()) {
        bar = nullptr;
        highlight->dispose();
    }
    choiceShown = 0;
}

void EmailSend::answer(int index, const std::string& text) {
    if (!file || !choiceShown) return;
    ObjectRun run(this);
    if (answersCount < REPORT_LISTS) reportAnswers[answersCount] = index;
    ++answersCount;
    file->reader.mode = PAGE_PLAIN;
    file->printRun(text);
    dropChoiceFrame();
    typeOn(file);
}

void EmailSend::send() {
    // Closing deletes the form with every child: what to cue is taken
    // first, and is not cued should it have gone meanwhile.
    ObjectRef<Object> target = cueObject.get();
    dispose();
    setControls(1);
    if (Object* button = target.get()) {
        ObjectRun run(button);
        button->cue();
    }
}

void EmailSend::cancel() {
    dispose();
    endReportUnsent();
    if (videoToolOpen()) attachToolRedraw();
    setControls(1);
}

void EmailSend::dispose() {
    if (isDoomed()) return;
    ObjectRun run(this);
    if (file) {
        if (currentHTMLFile == file) currentHTMLFile = nullptr;
        HTMLFile* leaving = file;
        file = nullptr;
        leaving->dispose();
        objDestroy(leaving);
    }
    if (sound) {
        // Stopping a sound cues its client: a button waiting on it must not
        // act on a form that is closing.
        sound->client = nullptr;
        Sound* leaving = sound;
        sound = nullptr;
        leaving->dispose();
    }
    if (List* lines = choiceLines.get()) {
        lines->dispose();
        objDestroy(lines);
    }
    choiceShown = 0;
    if (emailSend.get() == this) emailSend = nullptr;
    PopupPanel::dispose();
}

// ---------------------------------------------------------------- ChoiceLine

ChoiceLine::ChoiceLine(int entryIndex, int atX, int atY, const std::string& text) : index(entryIndex) {
    name = "ChoiceLine";
    label = new Print;
    label->height = CHOICE_LINE_HEIGHT;
    label->colour = CHOICE_LINE_COLOUR;
    label->priority = kChoiceLinePriority;
    label->x = atX;
    label->y = atY;
    label->draw(text.c_str());   // drawn as it stands: a '%' is a '%'
    left = atX;
    top = atY;
    right = atX + label->drawnWidth;
    bottom = atY + label->drawnHeight;
}

int ChoiceLine::onEvent(EventRecord* event) {
    if (!screenControlsOn() || !event) return 0;
    if (!containsPoint(event->x, event->y)) {
        barShown = false;
        return 0;
    }
    EmailSend* form = emailSend.get();
    if (!form) return 0;
    if (!barShown) {
        barShown = true;
        form->highlightAt(left, top);
    }
    if (eventType == EVENT_LEFT_UP) {
        const std::string picked = label ? label->text : std::string();
        form->answer(index, picked);
    }
    return 1;
}

void ChoiceLine::dispose() {
    if (record) addVerb(0);
    TextFeature::dispose();
}
