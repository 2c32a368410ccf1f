/*
 * Types a page's typewriter lines letter by letter. typeOn reads the page until a line must be
 * typed, then starts a TypeTicker. The ticker sets a 2-tick host timer for each letter and draws
 * each letter as its own Print. At the line's end it erases them, lets the reader finish the line,
 * and calls typeOn again to read on. typingSound plays while a line is typed unless the video tool
 * is open.
 */
#include "game/framework/hypertext/typewriter.h"

#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/print.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/html_file.h"

Sound* typingSound = nullptr;

namespace {

// One typed letter: erased when its line is laid out as a run.
class TypePrint : public Print {
public:
    TypePrint(char letter, int atX, int atY, int textPriority) {
        name = "TypePrint";
        priority = textPriority;
        height = 18;
        style = 0;
        colour = 0;
        x = atX;
        y = atY;
        const char oneLetter[2] = {letter, 0};
        draw(oneLetter);
    }
};

void stopTypingSound() { objClear(typingSound); }

} // namespace

TypeTicker::TypeTicker(HTMLFile* page) : file(page) {
    name = "TypeTicker";
    if (currentPuzzle) currentPuzzle->add(this);
    if (!flagTest(FLAG_VIDEO_TOOL_OPEN)) {
        stopTypingSound();
        typingSound = new Sound;
        typingSound->number = SOUND_TYPING;
        typingSound->loops = TYPING_LOOPS;
        typingSound->play();
    }
    nextStep();
}

TypeTicker::~TypeTicker() {
    if (typing_) stopTypingSound();   // the screen went before the line was done
}

void TypeTicker::dispose() {
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

void TypeTicker::nextStep() {
    auto* timer = new IntrPuzzTimer;
    timer->setTicks(TYPING_STEP_TICKS, this);
}

// When the page is gone, the ticker only disposes itself, with typing_ still set.
void TypeTicker::cue() {
    HTMLFile* page = file.get();
    if (!page) return dispose();
    PageReader& reader = page->reader;
    if (char letter = reader.nextTypedLetter()) {
        // Letters beyond the engine's text slots are typed unseen.
        if (page->textSlotFree()) {
            auto* typed = new TypePrint(letter, reader.typeX, reader.typeY, page->textPriority);
            page->typedLetters->add(typed);
            // Each seen letter starts where the previous one ended; letters typed unseen do not
            // move typeX.
            reader.typeX += typed->drawnWidth;
        }
        nextStep();
        return;
    }
    finishLine();
}

void TypeTicker::finishLine() {
    HTMLFile* page = file.get();
    page->typedLetters->dispose();   // every typed letter erased
    page->reader.finishTypedLine();
    stopTypingSound();
    // typing_ drops before typeOn, which may start the next ticker and a new sound, so this
    // ticker's destructor will not stop that sound.
    typing_ = false;
    typeOn(page);
    dispose();
}

void typeOn(HTMLFile* page) {
    if (!page) return;
    PageReader& reader = page->reader;
    // Each typeStep that returns true starts a ticker. The loop goes on only while the reader is
    // not done, not busy, and no choice list is showing.
    while (!reader.done() && !reader.typeBusy && !(emailSend && emailSend->showsChoices()))
        if (reader.typeStep()) new TypeTicker(page);
}
