// The image puzzles: one table of photographs and flags, the opening
// narrations, the report buttons and their judging, the match button.
#include "game/tools/image_puzzles.h"

#include <string>

#include "dvelt/gfx/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/urgent_meeting.h"
#include "game/tools/match.h"

// One photograph slot: the art of its button (view, loop and y) and six picture numbers.
// steppedNumbers replace numbers only when the skip-animation flag is on and their first entry is
// nonzero.
struct ImagePhotograph {
    int buttonView, buttonLoop, buttonY;
    PictureNumbers numbers;
    PictureNumbers steppedNumbers;   // with FLAG_TOOLS_SKIP_ANIMATION; all 0: the same numbers
};

// Chooses what the constructor does when no saved record exists. Plate and Tank take the controls
// and attach a narration script. Orrin plays a sound and adds three slots. Single records the tool
// in pcTools.
enum class ImageOpening { Plate, Tank, Orrin, Single };

// One row per tool. photographs becomes pictureCount, which decides whether buildControls adds the
// overlay button (more than one). The first overlaySets entries of sets, or steppedSets, fill
// combinedSets.
struct ImagePuzzleRow {
    int tool;
    int openFlag;   // 0: none
    ImageOpening opening;
    int photographs;
    ImagePhotograph slots[3];
    int overlaySets;
    PictureNumbers sets[3];
    PictureNumbers steppedSets[3];
};

namespace {

// Six consecutive numbers, e.g. run(151) = {151, 152, 153, 154, 155, 156}. Picture shows entry 0
// at level 0 and indexes the rest by quadrant 1 to 5.
constexpr PictureNumbers run(int first) { return {first, first + 1, first + 2, first + 3, first + 4, first + 5}; }
// All zero, so numbersOf always falls back to the plain numbers for a slot that uses it.
constexpr PictureNumbers kNone{};

// Slots in their order; picture numbers overview first, then parts 1-5.
constexpr ImagePuzzleRow kPuzzles[] = {
    {31, FLAG_IMAGE31_REPORT_DUE, ImageOpening::Plate, 1, {{178, 0, 76, run(151), run(351)}}, 0, {}, {}},
    {34, FLAG_IMAGE34_REPORT_DUE, ImageOpening::Tank, 2,
     {{177, 0, 76, run(158), run(358)}, {177, 1, 122, run(164), run(364)}}, 1, {run(171)}, {run(371)}},
    {35, 0, ImageOpening::Orrin, 3,
     {{178, 0, 76, run(178), kNone},
      {185, 0, 122, run(185), kNone},
      {199, 0, 168, {199, 110, 111, 112, 113, 114}, kNone}},
     3, {run(192), run(121), run(115)}, {}},
    {36, FLAG_IMAGE36_OPENED, ImageOpening::Single, 1, {{179, 0, 76, run(101), run(301)}}, 0, {}, {}},
    {37, FLAG_IMAGE37_OPENED, ImageOpening::Single, 1, {{180, 0, 76, run(127), run(327)}}, 0, {}, {}},
};

// The details of tool 31's photograph: quadrant, x, y, view, loop.
constexpr int kPlateClues[IMAGE_MAX_CLUES][5] = {
    {4, 138, 270, 157, 0}, {5, 375, 276, 157, 1}, {4, 249, 222, 157, 3}, {5, 653, 159, 157, 5},
    {5, 210, 400, 157, 2}, {4, 75, 319, 157, 6},  {2, 50, 284, 157, 4},  {3, 629, 272, 157, 7},
};

// Sound numbers played by the narration steps and by the Orrin opening.
constexpr int SOUND_PLATE_FIRST = 40020, SOUND_PLATE_SECOND = 40133, SOUND_TANK = 40135, SOUND_ORRIN = 40136;
// Set as the script's ticks for its pause steps (1 and 3).
constexpr int kNarrationPauseTicks = 8;
// Forms given to EmailSend. The PEG and CAPS forms pass through lateForm first.
constexpr int FORM_PLATE = 200, FORM_TANK = 201, FORM_PEG = 204, FORM_CAPS = 214;
constexpr int VOICE_PICTURE = 408;

// Linear search by tool number. Null makes makeImagePuzzle return null instead of building a
// screen.
const ImagePuzzleRow* rowOf(int tool) {
    for (const ImagePuzzleRow& row : kPuzzles)
        if (row.tool == tool) return &row;
    return nullptr;
}

bool stepped() { return flagOn(FLAG_TOOLS_SKIP_ANIMATION); }

// Returns withFlag only when the flag is on and withFlag[0] is nonzero. For example, tool 35's
// slots carry kNone, so they always use their plain numbers.
const PictureNumbers& numbersOf(const PictureNumbers& plain, const PictureNumbers& withFlag) {
    return stepped() && withFlag[0] != 0 ? withFlag : plain;
}

// Wait cursor and no controls. ImageNarrationScript gives both back at its last step or in its
// destructor.
void takeControls() {
    curUseSystemCursor(CUR_WAIT);
    if (currentUser) currentUser->setControls(0);
}

// True when there is no chrome report button or bit 0 of its flags is set.
bool chromeButtonHidden() {
    ReportButton* chrome = reportButton.get();
    return !chrome || (chrome->flags & 1u);
}

// The browser's report ends unless the tool's own button stands in for it.
void finishUnlessHidden(ReportButton& button) {
    // The tool's own button finishes the report only while the chrome button is not hidden.
    if (!chromeButtonHidden()) button.finishReport();
}

void closeHost() {
    if (currentPuzzle) currentPuzzle->close();
}

// The given form while doneFlag is clear. Once it is set, a nothing-due form whose variant follows
// FLAG_FULL_BRIEFING_GIVEN.
int lateForm(int form, int doneFlag) {
    if (!flagOn(doneFlag)) return form;
    return flagOn(FLAG_FULL_BRIEFING_GIVEN) ? FORM_NOTHING_DUE_LATE : FORM_NOTHING_DUE;
}

// Delegates to ImageTool::stopNarration, which stops the sound only under its own condition on the
// chrome button.
void stopNarration() {
    if (ImageTool* tool = currentImageTool.get()) tool->stopNarration();
}

// A miss of a judged report: two warnings, then the game ends. True when
// the game ended.
struct MissRule {
    // Flags marking the first and second miss. Their order makes the third miss the last.
    int firstFlag, secondFlag;
    const char* firstSubject;
    int firstSound;
};

// First miss: sends the rule's voice mail and sets firstFlag. Second miss: sends the shared
// warning and sets secondFlag. Third miss: finishes the report, clears comlinkButton and ends the
// game. A true result tells the caller's cue to return at once.
bool countMiss(ReportButton& button, const MissRule& rule) {
    if (!flagOn(rule.firstFlag)) {
        VoiceMail::send(rule.firstSubject, rule.firstSound, VOICE_PICTURE);
        flagSet(rule.firstFlag);
        return false;
    }
    if (!flagOn(rule.secondFlag)) {
        VoiceMail::send("Stop guessing: Reze, Zuduz", 30653, VOICE_PICTURE);
        flagSet(rule.secondFlag);
        return false;
    }
    // Finishes the report before gameOver, since gameOver closes the host.
    finishUnlessHidden(button);
    comlinkButton = nullptr;
    gameOver(GAME_OVER_FIRED);   // closes the host and a close-up first
    return true;
}

constexpr MissRule kPegMisses{FLAG_IMAGE36_FIRST_MISS, FLAG_IMAGE36_SECOND_MISS,
                              "That's not the projectile: Reze, Zuduz", 30654};
constexpr MissRule kCapsMisses{FLAG_IMAGE37_FIRST_MISS, FLAG_IMAGE37_SECOND_MISS,
                               "That's not it: Reze, Zuduz", 30651};

// The PEG report's projectiles (its first list) and sources (its second),
// entries 1 to 6.
constexpr int kProjectileFlags[] = {FLAG_IMAGE36_PROJECTILE_1, FLAG_IMAGE36_PROJECTILE_2, FLAG_IMAGE36_PROJECTILE_3,
                                    FLAG_IMAGE36_PROJECTILE_4, FLAG_IMAGE36_PROJECTILE_5, FLAG_IMAGE36_PROJECTILE_6};
// Indexed by entry minus one, so entry e uses kSourceFlags[e - 1], as kProjectileFlags does.
constexpr int kSourceFlags[] = {FLAG_IMAGE36_SOURCE_1, FLAG_IMAGE36_SOURCE_2, FLAG_IMAGE36_SOURCE_3,
                                FLAG_IMAGE36_SOURCE_4, FLAG_IMAGE36_SOURCE_5, FLAG_IMAGE36_SOURCE_6};

} // namespace

// ---------------------------------------------------------------- the puzzles

ImagePuzzle::ImagePuzzle(const ImagePuzzleRow& row) {
    // The name carries the tool number, e.g. "ImagePuzzle34".
    name = "ImagePuzzle" + std::to_string(row.tool);
    init(row.tool);
    pageState[1] = IMAGE_HELP_PAGE;
    // combinedSets must be filled before any combine, since CombineButton indexes it by the chosen
    // set (0 to 2).
    for (int s = 0; s < row.overlaySets; ++s)
        combinedSets[static_cast<size_t>(s)] = numbersOf(row.sets[s], row.steppedSets[s]);
    // openFlag 0 means no flag. Tools 36 and 37 mark themselves opened here.
    if (row.openFlag) flagSet(row.openFlag);
    // The plate and tank puzzles disable the browser's home button.
    if (row.opening == ImageOpening::Plate || row.opening == ImageOpening::Tank)
        if (IntrPuzzButton* home = webHomeButton.get()) home->setCel(BUTTON_DISABLED);

    auto addSlot = [&](int slot) {
        const ImagePhotograph& p = row.slots[slot];
        addPhotograph(slot, p.buttonView, p.buttonLoop, p.buttonY, numbersOf(p.numbers, p.steppedNumbers));
    };
    // Makes slot 0's picture current and rebuilds it. At level 0 that shows numbers[0].
    auto showSlot0 = [&] {
        if (PicButt* button = pictureButtons[0].get()) {
            currentPicture = button->picture.get();
            if (Picture* picture = currentPicture.get()) picture->rebuild();
        }
    };
    // A saved record (kept by the match button before the face tool) restores the photographs
    // instead of replaying the opening, so no narration runs again.
    if (imageInfo.get()) {
        restoreFromRecord();
    } else {
        // Set before buildControls, which reads pictureCount to decide on the overlay button.
        pictureCount = static_cast<int16_t>(row.photographs);
        switch (row.opening) {
        case ImageOpening::Plate:
            takeControls();
            addSlot(0);
            showSlot0();
            attachScript(new ImageNarrationScript(false));
            break;
        case ImageOpening::Tank:
            takeControls();
            addSlot(1);
            addSlot(0);
            showSlot0();
            attachScript(new ImageNarrationScript(true));
            break;
        case ImageOpening::Orrin:
            // The Orrin narration plays without taking the controls, so no script is attached to
            // restore them.
            if (narration) narration->playNumberFor(SOUND_ORRIN, nullptr);
            addSlot(2);
            addSlot(1);
            addSlot(0);
            showSlot0();
            break;
        case ImageOpening::Single:
            // Records this tool in pcTools. The 36 and 37 report buttons set it back to 0 on a
            // correct answer.
            pcTools[PC_IMAGE_PUZZLE] = static_cast<int16_t>(row.tool);
            addSlot(0);
            showSlot0();
            break;
        }
    }
    // Tool 31 loads its eight clues onto the current picture on every build, restored or not. Each
    // record gives quadrant, x, y, view and loop, with two zeroed fields between.
    if (row.tool == 31) {
        if (Picture* picture = currentPicture.get()) {
            picture->clueCount = IMAGE_MAX_CLUES;
            for (int i = 0; i < IMAGE_MAX_CLUES; ++i) {
                const int* c = kPlateClues[i];
                picture->clues[static_cast<size_t>(i)] = {c[0], c[1], c[2], 0, 0, c[3], c[4]};
            }
        }
    }
    // Tool 37 builds its controls before its report button. Every other tool builds them after, on
    // the last line.
    if (row.tool == 37) buildControls();
    if (row.tool == 35) {
        // Tool 35 gets the match button and keeps the chrome report button shown.
        new ImageMatchButton;
    } else {
        // The chrome button is hidden while the tool's own button stands in. ImageTool::dispose
        // shows it again.
        if (ReportButton* chrome = reportButton.get()) chrome->hide();
        ReportButton* own = nullptr;
        if (row.tool == 31) own = new ImageReportButton31;
        if (row.tool == 34) own = new ImageReportButton34;
        if (row.tool == 36) own = new ImageReportButton36;
        if (row.tool == 37) own = new ImageReportButton37;
        // Stored so ImageTool::dispose can dispose it. It stays null for tool 35.
        imageReportButton = own;
        // Fills the plate form's rows from foundClues, which restoreFromRecord may have brought
        // back.
        if (row.tool == 31) writeFoundClueRows();
    }
    if (row.tool != 37) buildControls();
}

std::span<const int[5]> plateClues() { return kPlateClues; }

// Returns null for any tool without a row.
ToolScreen* makeImagePuzzle(int tool) {
    const ImagePuzzleRow* row = rowOf(tool);
    return row ? new ImagePuzzle(*row) : nullptr;
}

// ---------------------------------------------------------------- narration

ImageNarrationScript::ImageNarrationScript(bool tankNarration) : tank(tankNarration) {
    name = tankNarration ? "ImageTankScript" : "ImageStartScript";
}

// Runs only when the script ended without reaching its last step, and not when quitting. finished
// prevents a second restore.
ImageNarrationScript::~ImageNarrationScript() {
    // A narration cut short (its screen gone) still gives the controls back.
    if (!finished && !quitting) {
        curUseSpriteCursor();
        if (currentUser) currentUser->setControls(1);
    }
}

// Maps state to a step. Plate uses state as is: 0 first sound, 1 pause, 2 second sound, 3 pause, 4
// ends. Tank starts at step 2: state 0→2 (tank sound), 1→3 (pause), 2→4 (ends).
void ImageNarrationScript::enterState(int) {
    ImageTool* tool = currentImageTool.get();
    Sound* narration = tool ? tool->narration : nullptr;
    // Lets the player skip each narration.
    if (narration) narration->skippable = 1;
    const int step = tank ? (state == 0 ? 2 : state + 2) : state;
    switch (step) {
    case 0:
        // The script is passed as the target of the cue, which moves it to its next state when the
        // sound ends.
        playSoundThenCue(narration, SOUND_PLATE_FIRST, this, SoundFrom::Stream);
        break;
    case 1:
    case 3:
        // A pause of kNarrationPauseTicks before the next state.
        ticks = kNarrationPauseTicks;
        break;
    case 2:
        playSoundThenCue(narration, tank ? SOUND_TANK : SOUND_PLATE_SECOND, this, SoundFrom::Stream);
        break;
    default:
        // Gives the controls back and disposes itself. finished keeps the destructor from doing it
        // again.
        finished = true;
        curUseSpriteCursor();
        if (currentUser) currentUser->setControls(1);
        dispose();
        break;
    }
}

KneeDrawScript::KneeDrawScript() { name = "kneedrawscript"; }

// Disposes on its first state, so it only ends.
void KneeDrawScript::enterState(int) { dispose(); }

// ---------------------------------------------------------------- report buttons

ImageReportButton31::ImageReportButton31() { name = "ImageReportButton31"; }

// Offers entries 3 and 4 of the first list. EmailSend receives this button, and cue reads its
// reportAnswers.
void ImageReportButton31::action() {
    offerChoice(0, 3);
    offerChoice(0, 4);
    stopNarration();
    new EmailSend(FORM_PLATE, this);
}

void ImageReportButton31::cue() {
    ObjectRun run(this);
    flagSet(FLAG_REPORT_SENT);
    // Only a first answer of 0 clears the due flag. Any answer still marks a report sent and
    // closes the host.
    if (reportAnswers[0] == 0) {
        flagClear(FLAG_IMAGE31_REPORT_DUE);
        flagSet(FLAG_PLATE_ANSWERED);
    }
    closeHost();
}

ImageReportButton34::ImageReportButton34() { name = "ImageReportButton34"; }

void ImageReportButton34::action() {
    stopNarration();
    new EmailSend(FORM_TANK, this);
}

void ImageReportButton34::cue() {
    ObjectRun run(this);
    flagSet(FLAG_REPORT_SENT);
    // TANK_FINDING (3) is the only first answer that clears the due flag. Any other answer still
    // closes the host.
    if (reportAnswers[0] == TANK_FINDING) {
        flagClear(FLAG_IMAGE34_REPORT_DUE);
        flagSet(FLAG_TANKS_ANSWERED);
    }
    closeHost();
}

ImageReportButton36::ImageReportButton36() { name = "ImageReportButton36"; }

// Clears the choices and foundClues, then offers entry 0 of both lists plus each entry whose flag
// is set. For example, with only projectile flag 2 set, the first list offers 0 and 2.
void ImageReportButton36::action() {
    clearReportChoices();
    foundClues = 0;
    offerChoice(0, 0);
    flagSet(FLAG_IMAGE36_FORM_OPENED);
    stopNarration();
    for (int e = 1; e <= 6; ++e)
        if (flagOn(kProjectileFlags[e - 1])) offerChoice(0, e);
    offerChoice(1, 0);
    for (int e = 1; e <= 6; ++e)
        if (flagOn(kSourceFlags[e - 1])) offerChoice(1, e);
    // After the peg is found, the form becomes a nothing-due form.
    new EmailSend(lateForm(FORM_PEG, FLAG_PEG_FOUND), this);
}

void ImageReportButton36::cue() {
    ObjectRun run(this);
    // Both answers must be 4. The flag is set and the meeting is checked only on the first solve.
    if (reportAnswers[0] == 4 && reportAnswers[1] == 4) {
        if (!flagOn(FLAG_PEG_FOUND)) {
            flagSet(FLAG_PEG_FOUND);
            checkUrgentMeeting();
        }
        pcTools[PC_IMAGE_PUZZLE] = 0;
    } else if (!flagOn(FLAG_PEG_FOUND)) {
        if (countMiss(*this, kPegMisses)) return;
    }
    finishUnlessHidden(*this);
}

ImageReportButton37::ImageReportButton37() { name = "ImageReportButton37"; }

void ImageReportButton37::action() {
    // The narration keeps playing while the video tool is open.
    if (!flagOn(FLAG_VIDEO_TOOL_OPEN)) stopNarration();
    flagSet(FLAG_IMAGE37_FORM_OPENED);
    // Offers entries 0 to 3 in both lists, then sets two more choices from story flags.
    for (int e = 0; e <= 3; ++e) {
        offerChoice(0, e);
        offerChoice(1, e);
    }
    reportChoices[REPORT_LIST_ENTRIES + 2] = flagOn(FLAG_KNEECAPS_IDENTIFIED) ? 1 : 0;
    reportChoices[3] = flagOn(FLAG_PAGE_SIX_READ) ? 1 : 0;
    new EmailSend(lateForm(FORM_CAPS, FLAG_SETTLE_SCORE_MAIL_READ), this);
}

void ImageReportButton37::cue() {
    ObjectRun run(this);
    flagSet(FLAG_REPORT_SENT);
    // Answers 3 and 2 succeed only until the mail they send has been read.
    if (reportAnswers[0] == 3 && reportAnswers[1] == 2 && !flagOn(FLAG_SETTLE_SCORE_MAIL_READ)) {
        // Removes that video mail from the inbox before sending it again.
        if (mailInbox) removeVideoMail(mailInbox, "35020.avi");
        VideoMail::sendLaterWithAttachment("Settle the score: Vavurode, Dodazi J.", "35020.avi",
                                           FLAG_SETTLE_SCORE_MAIL_READ, 0,
                                           MailAttachment::make("Help Badman", 98113));
        pcTools[PC_IMAGE_PUZZLE] = 0;
    } else if (!flagOn(FLAG_SETTLE_SCORE_MAIL_READ)) {
        if (countMiss(*this, kCapsMisses)) return;
    }
    // Over the video tool, a KneeDrawScript is attached to the host instead of finishing the
    // report.
    if (flagOn(FLAG_VIDEO_TOOL_OPEN)) {
        if (currentPuzzle) currentPuzzle->attachScript(new KneeDrawScript);
    } else {
        finishUnlessHidden(*this);
    }
}

// ---------------------------------------------------------------- match button

ImageMatchButton::ImageMatchButton() {
    name = "ImageMatchButton";
    initView(432, 348, IMAGE_VIEW, LOOP_MATCH, 0);
}

void ImageMatchButton::action() {
    ObjectRun run(this);
    ImageTool* tool = currentImageTool.get();
    if (!tool || !currentPuzzle) return;
    // Subject 3 stands for a combined picture or no match. Otherwise it is the slot of the current
    // picture; e.g. slot 1's picture shown gives 1.
    int subject = 3;
    if (!combinedPicture.get())
        for (int slot = 0; slot < 3; ++slot)
            if (PicButt* button = pictureButtons[static_cast<size_t>(slot)].get())
                if (button->picture.get() == currentPicture.get()) subject = slot;
    // Saved before the screen goes, so the constructor restores from the record when the puzzle
    // returns.
    tool->saveState();
    // The screen and this button go at the end of the tick; the face tool
    // takes the host meanwhile.
    currentPuzzle->dispose();
    MatchTool33::forSubject(subject);
}

// ---------------------------------------------------------------- boot

namespace {

ToolScreen* makeFromFactory(int tool) { return makeImagePuzzle(tool); }

template <class T>
ReportButton* makeButton() {
    return new T;
}

} // namespace

// Globals are reset before registering, so no reference from an earlier screen survives.
void imageToolsBoot() {
    imageToolResetGlobals();
    registerScreen(ScreenClass::ImagePuzzle, makeFromFactory);
    registerReportButton(ReportKind::Image31, makeButton<ImageReportButton31>);
    registerReportButton(ReportKind::Image34, makeButton<ImageReportButton34>);
    registerReportButton(ReportKind::Image36, makeButton<ImageReportButton36>);
    registerReportButton(ReportKind::Image37, makeButton<ImageReportButton37>);
}
