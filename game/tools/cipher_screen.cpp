// The cipher screens, the judging of a choice and the two result displays.
#include <string>

#include "dvelt/gfx/advmsg.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/random.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/tools/cipher.h"

// These references and counters are shared by the menu and report code; cipherResetGlobals returns
// all of them to empty.
ObjectRef<CipherScreen> currentCipher;
ObjectRef<CipherTypeButton> cipherTypeButton;
ObjectRef<CipherTypeMenu> cipherTypeMenu;
ObjectRef<KeySourceMenu> keySourceMenu;
ObjectRef<CipherResultLine> cipherResultLine;
// The last choice made. choiceIsRight compares it with the open puzzle's expected pair.
int chosenSource = 0;
int chosenKey = 0;
// The message the key display shows, as set by judgeCipher: the plain text, or one of three
// garbled texts.
int decryptText = 0;
// 1 while a result line is up. showResultLine and CipherScreen::dispose test it before disposing
// the line.
int cipherResultShown = 0;

namespace {

void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}

// A picture painted into the host's picture: it stays without a sprite.
void paintIntoHost(int x, int y, int loop) {
    auto* picture = new ScreenView;
    picture->initView(x, y, CIPHER_VIEW, loop, 0);
    picture->makeOpaque();
    // The view is stamped before it is disposed; in the other order there would be nothing left to
    // paint.
    picture->stamp();
    picture->dispose();
}

void takeControls() {
    // takeControls and giveControlsBack bracket each decrypt display, showing the wait cursor
    // while the user's controls are off.
    if (currentUser) currentUser->setControls(0);
    curUseSystemCursor(CUR_WAIT);
}

void giveControlsBack() {
    curUseSpriteCursor();
    if (currentUser) currentUser->setControls(1);
}

} // namespace

// ---------------------------------------------------------------- CipherLineList

CipherLineList::CipherLineList() { name = "CipherLineList"; }

void CipherLineList::dispose() {
    // This only erases each Print's drawing; the owner drops the list with objClear.
    for (Node* n = firstNode(); n; n = n->next)
        if (auto* line = dynamic_cast<Print*>(n->element())) line->erase();
}

// ---------------------------------------------------------------- CipherScreen

CipherScreen::CipherScreen() {
    name = "CipherScreen";
    currentCipher = this;
    clearReportChoices();
    paintIntoHost(0, 16, LOOP_BACKGROUND);
    firstSound = new Sound;
    secondSound = new Sound;
    // The flag records whether the lock succeeded. dispose and the destructor unlock only when it
    // is set and then reset it, so the lock is released at most once.
    if (resGet(SOUND_DECRYPTING, RES_SOUND)) holdsDisplaySound_ = resLock(SOUND_DECRYPTING, RES_SOUND) != 0;
    cipherTextLines = new CipherLineList;
    plainTextLines = new CipherLineList;
    cipherTypeButton = new CipherTypeButton;
    cipherResultShown = 0;
    firstSound->playNumberFor(SOUND_CIPHER_OPENS, nullptr);
    if (ReportButton* chrome = reportButton.get()) chrome->setCel(BUTTON_DISABLED);
}

CipherScreen::~CipherScreen() {
    objClear(cipherTextLines);
    objClear(plainTextLines);
    objClear(firstSound);
    objClear(secondSound);
    if (holdsDisplaySound_) resUnlock(SOUND_DECRYPTING, RES_SOUND);
    holdsDisplaySound_ = false;
    // The result line is the open screen's; one left by a screen that went
    // without its dispose goes with it.
    if (currentCipher.get() == this || !currentCipher.get()) {
        if (CipherResultLine* line = cipherResultLine.get()) objDestroy(line);
        cipherResultShown = 0;
    }
}

void CipherScreen::dispose() {
    ObjectRun run(this);
    for (CipherLineList** lines : {&cipherTextLines, &plainTextLines}) {
        // Empty lists skip dispose; both lists are cleared in either case.
        if (*lines && !(*lines)->isEmpty()) (*lines)->dispose();
        objClear(*lines);
    }
    for (Sound** sound : {&firstSound, &secondSound}) {
        if (*sound) (*sound)->dispose();
        *sound = nullptr;
    }
    if (holdsDisplaySound_) resUnlock(SOUND_DECRYPTING, RES_SOUND);
    holdsDisplaySound_ = false;
    if (cipherResultShown) {
        if (CipherResultLine* line = cipherResultLine.get()) line->dispose();
        cipherResultShown = 0;
    }
    // The shared report button is set back to up only while puzzleObjects exists.
    if (puzzleObjects) {
        if (ReportButton* chrome = reportButton.get()) chrome->setCel(BUTTON_UP);
    }
    ToolScreen::dispose();
}

void CipherScreen::showLines(CipherLineList* lines, int message, int top) {
    if (!lines) return;
    // A missing resource shows nothing. The table stays locked while its strings are drawn. Line i
    // sits at top + CIPHER_LINE_STEP * i, so the third line is at top + 2 * CIPHER_LINE_STEP.
    auto* table = static_cast<MessageTable*>(resGet(message, RES_TEXT));
    if (!table) return;
    resLock(message, RES_TEXT);
    for (int i = 0; i < table->count; ++i) {
        auto* line = new Print;
        line->x = CIPHER_TEXT_X;
        line->y = top + CIPHER_LINE_STEP * i;
        line->height = 8;
        line->colour = 0;
        line->draw(table->lines[i]);
        lines->add(line);
    }
    resUnlock(message, RES_TEXT);
}

void CipherScreen::showCipherText(int message) { showLines(cipherTextLines, message, CIPHER_TEXT_Y); }

void CipherScreen::showPlainText(int message) {
    // Old plain text is erased before the new lines are drawn.
    if (plainTextLines && !plainTextLines->isEmpty()) plainTextLines->dispose();
    showLines(plainTextLines, message, PLAIN_TEXT_Y);
}

// Both must match. Example: the pit puzzles expect list 8, entry 2, which chooseKey gives for the
// Rabid Hound.
bool CipherScreen::choiceIsRight() const { return chosenSource == expectedSource && chosenKey == expectedKey; }

// ---------------------------------------------------------------- the puzzles

CipherPuzzle::CipherPuzzle(const CipherPuzzleRow& row) {
    // For example tool 41 gets the name "CipherPuzzle41".
    name = "CipherPuzzle" + std::to_string(row.tool);
    init(row.tool);
    pageState[1] = CIPHER_HELP_PAGE;
    expectedSource = row.source;
    expectedKey = row.key;
    plainTextMessage = row.plainText;
    successFlag = row.successFlag;
    showCipherText(row.cipherText);
    // Only rows marked computerWord write their tool number into the computer's cipher slot.
    if (row.computerWord) pcTools[PC_CIPHER] = static_cast<int16_t>(row.tool);
}

CipherPuzzle48::CipherPuzzle48() : CipherPuzzle(*cipherPuzzleRow(48)) {
    // This puzzle hides the shared report button and uses its own, and dispose shows the shared
    // one again.
    if (ReportButton* chrome = reportButton.get()) chrome->hide();
    ownReportButton = new CipherReportButton48;
    setFlag(FLAG_YING_NOTE_OPEN);
}

void CipherPuzzle48::dispose() {
    ObjectRun run(this);
    // The shared button comes back only while puzzleObjects exists.
    if (puzzleObjects) {
        if (CipherReportButton48* own = ownReportButton.get()) own->dispose();
        if (ReportButton* chrome = reportButton.get()) chrome->show();
    }
    CipherScreen::dispose();
}

CipherPuzzle60::CipherPuzzle60() {
    name = "CipherPuzzle60";
    init(48);   // the Ying note's second page: history and reports treat it as the note
    // Without the type button no menu can open on this page, so only the painted picture is added.
    if (CipherTypeButton* button = cipherTypeButton.get()) button->dispose();
    paintIntoHost(119, 200, LOOP_YING_PICTURE);
}

ToolScreen* makeCipherScreen(int tool) {
    // Tools 48 and 60 have their own classes, and 60 has no table row. Other tools go through the
    // table, giving null when the number is unknown.
    if (tool == 48) return new CipherPuzzle48;
    if (tool == 60) return new CipherPuzzle60;
    const CipherPuzzleRow* row = cipherPuzzleRow(tool);
    return row ? new CipherPuzzle(*row) : nullptr;
}

// ---------------------------------------------------------------- judging

namespace {

void applySuccessFlag(int flag) {
    if (flag == FLAG_PROCAT_RUDDER && !flagOn(FLAG_PROCAT_RUDDER)) {
        // The mail and the flag both, so the mail is sent once.
        VideoMail::sendLater("Procat's rudder: Verlow, Adrian", "93110.avi", FLAG_RUDDER_MAIL_READ, 0);
        setFlag(FLAG_PROCAT_RUDDER);
    } else if (flag == FLAG_MOLE_FOUR_READ && !flagOn(FLAG_MOLE_MAIL_SENT)) {
        // The mail carries FLAG_MOLE_FOUR_READ; it is set when the mail is read.
        removeVoiceMail(mailInbox, 999);
        setFlag(FLAG_MOLE_MAIL_SENT);
        VoiceMail::sendLater("Danger's what you do: Reze, Zuduz M.", 999, 408, FLAG_MOLE_FOUR_READ, 6);
    } else {
        setFlag(flag);
    }
    // This runs after any flag, so the first solve of either pit puzzle sends this mail once.
    if ((flagOn(FLAG_PIT_ONE) || flagOn(FLAG_PIT_TWO)) && !flagOn(FLAG_BOOM_SENT)) {
        setFlag(FLAG_BOOM_SENT);
        VideoMail::sendLaterWithAttachment("Imminent boom: Reze, Zuduz M.", "35012.avi", FLAG_IMMINENT_BOOM_READ, 0,
                                           MailAttachment::make("Track Onyx", 98330));
    }
}

} // namespace

void judgeCipher() {
    CipherScreen* screen = currentCipher.get();
    if (!screen) return;
    if (!screen->choiceIsRight()) {
        // A wrong choice never applies a success flag.
        decryptText = GARBLED_TEXT_FIRST + gameRandom() % 3;
        return;
    }
    decryptText = screen->plainTextMessage;
    if (screen->successFlag) applySuccessFlag(screen->successFlag);
}

// ---------------------------------------------------------------- the displays

namespace {

int verdictSound(DecryptKind kind) {
    CipherScreen* screen = currentCipher.get();
    // The alphabet display always plays the wrong sound; a key display plays the right sound only
    // for the expected pair.
    const bool right = kind == DecryptKind::Key && screen && screen->choiceIsRight();
    return right ? SOUND_CIPHER_RIGHT : SOUND_CIPHER_WRONG;
}

void stopSound(Sound* sound) {
    if (sound) sound->stop();
}

class DecryptView : public ScreenProp {
public:
    explicit DecryptView(DecryptKind displayKind) : kind(displayKind) {
        name = displayKind == DecryptKind::Key ? "decrypt" : "alphadecrypt";
    }
    // Ends the display at once.
    void cue() override;

    DecryptKind kind;
};

// The steps of a display; a key choice first waits two ticks and shows the
// text, the alphabet choice showed its garbled text already.
class DecryptScript : public Script {
public:
    DecryptScript(DecryptKind displayKind, DecryptView* display) : kind(displayKind), view(display) {
        name = displayKind == DecryptKind::Key ? "DecryptScript" : "AlphaDecryptScript";
    }
    ~DecryptScript() override {
        // A display cut short (its screen gone) still gives the controls back.
        if (!finished && !quitting) giveControlsBack();
    }

    void enterState(int) override {
        CipherScreen* screen = currentCipher.get();
        // The alphabet display starts at step 1, skipping the two-tick wait, because its garbled
        // text is already up. Steps: 0 wait; 1 sound and animation, with the key display showing
        // its text; 2 stop and wait 10; 3 verdict sound; 4 wait 6; then finish.
        const int step = kind == DecryptKind::Key ? state : state + 1;
        switch (step) {
        case 0:
            ticks = 2;
            break;
        case 1:
            if (screen && screen->secondSound) screen->secondSound->playNumberFor(SOUND_DECRYPTING, nullptr);
            // EndLoop cues this script when the animation ends. With the view gone, the script
            // cues itself so the steps still advance.
            if (DecryptView* v = view.get()) v->attachCycler(new EndLoop(v, this));
            else cue();
            if (screen && kind == DecryptKind::Key) screen->showPlainText(decryptText);
            break;
        case 2:
            if (screen) stopSound(screen->secondSound);
            if (DecryptView* v = view.get()) v->dispose();
            ticks = 10;
            break;
        case 3:
            playSoundThenCue(screen ? screen->firstSound : nullptr, verdictSound(kind), this);
            break;
        case 4:
            ticks = 6;
            break;
        default:
            finished = true;
            giveControlsBack();
            dispose();
            break;
        }
    }

    DecryptKind kind;
    ObjectRef<DecryptView> view;
    // Set before any dispose that ends the display, so the destructor does not give the controls
    // back a second time.
    bool finished = false;
};

void DecryptView::cue() {
    // A view that is already dying ignores the cue.
    if (isDoomed() || inDeathList()) return;
    CipherScreen* screen = currentCipher.get();
    if (screen) {
        stopSound(screen->secondSound);
        if (screen->firstSound) screen->firstSound->playNumberFor(verdictSound(kind), nullptr);
        // Only the script that owns this view is ended, and it is marked finished so its
        // destructor leaves the controls to the call below.
        if (auto* running = dynamic_cast<DecryptScript*>(screen->script); running && running->view.get() == this) {
            running->finished = true;
            running->dispose();
        }
    }
    dispose();
    giveControlsBack();
}

} // namespace

void startDecrypt(DecryptKind kind) {
    CipherScreen* screen = currentCipher.get();
    // Without a screen nothing starts, and the controls stay as they are.
    if (!screen) return;
    takeControls();
    auto* view = new DecryptView(kind);
    view->initView(129, 255, CIPHER_VIEW, LOOP_DECRYPT, 0);
    view->interval = 8;
    view->setPriority(720);
    // The script drives the view; DecryptView::cue can cut both short.
    screen->attachScript(new DecryptScript(kind, view));
}

// ---------------------------------------------------------------- boot

namespace {

ToolScreen* makeFromFactory(int tool) { return makeCipherScreen(tool); }

} // namespace

void cipherResetGlobals() {
    currentCipher = nullptr;
    cipherTypeButton = nullptr;
    cipherTypeMenu = nullptr;
    keySourceMenu = nullptr;
    cipherResultLine = nullptr;
    chosenSource = 0;
    chosenKey = 0;
    decryptText = 0;
    cipherResultShown = 0;
}

void cipherBoot() {
    // The globals are reset before the factories are registered, so a new screen starts with no
    // stale references.
    cipherResetGlobals();
    registerScreen(ScreenClass::CipherPuzzle, makeFromFactory);
    registerReportButton(ReportKind::Cipher48, []() -> ReportButton* { return new CipherReportButton48; });
}
