/*
 * Runs the two video-mail calls, each from its own CallTable. makeCallScript picks the table by
 * the mail's movie. The script's three steps then play the opening segment in the small window,
 * build the Dialogs and choices and start the conversation, and end the call. build makes one
 * Dialog per dialog row and one choice per row that passes its flag, links each choice into every
 * Dialog that offers it, and indexes it in `choices` by its text line. endCall and the destructor
 * both take down the conversation and the movie and give the alert back; MaxCallItem reads
 * `choices` to set the stick and carrot flags.
 */
#include "game/framework/hypertext/teleconference.h"

#include "dvelt/gfx/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/movie/movie.h"
#include "game/framework/hypertext/mail_followups.h"

namespace {


CallScript& call(StepScript& s) { return static_cast<CallScript&>(s); }

// Step one turns the bar's alert off when the table asks, saving the old value for giveBack, then
// plays the opening segment. With no movie it cues itself at once, so the call still moves on to
// build.
constexpr Step kCallSteps[] = {
    step::call([](StepScript& s) {
        CallScript& c = call(s);
        if (c.table.keepsAlert && interfaceBar) {
            c.savedAlertAllowed = interfaceBar->alertAllowed;
            c.alertKept = true;
            interfaceBar->alertAllowed = 0;
        }
        if (!gameMovie) {
            s.cue();
            return;
        }
        gameMovie->setRange(c.table.openingFirst, c.table.openingLast);
        gameMovie->playSmall(c.table.movie, &s, 0);
    }),
    step::call([](StepScript& s) { call(s).build(); }),
    step::call([](StepScript& s) { call(s).endCall(); }),
};

// Row 0 holds no frames because Dialog 0 is the first screen, reached by the opening segment that
// step one plays; rows 1 to 4 give the frames leading to each later Dialog.
constexpr CallDialogRow kRezeDialogs[] = {{}, {60, 127}, {330, 507}, {135, 327}, {510, 827}};
constexpr CallChoiceRow kRezeChoices[] = {
    {.line = 0, .on = {0, -1, -1, -1}, .next = 1},
    {.line = 1, .on = {1, 3, -1, -1}, .next = 2},
    {.line = 2, .on = {1, 2, 4, -1}, .next = 3},
    {.line = 3, .on = {2, 3, 4, -1}, .next = 4},
};

constexpr CallDialogRow kMaxDialogs[] = {{}, {135, 221}, {330, 458}, {465, 570}, {225, 317}};
constexpr CallChoiceRow kMaxChoices[] = {
    {.line = 0, .on = {0, -1, -1, -1}, .next = 1, .onlyWithFlag = FLAG_APARTMENT_EXAMINED},
    {.line = 1, .on = {0, -1, -1, -1}, .next = 2},
    {.line = 3, .on = {2, -1, -1, -1}, .next = 3},
    {.line = 4, .on = {2, -1, -1, -1}, .next = 4, .onlyWithFlag = FLAG_APARTMENT_EXAMINED},
};

void rezeEnded() { flagSet(FLAG_REZE_CALL_DONE); }

// Stick wins when both flags are on; FLAG_MAX_CALL_DONE is set in every case.
void maxEnded() {
    if (flagOn(FLAG_MAX_CALL_STICK)) flagSet(FLAG_STICK);
    else if (flagOn(FLAG_MAX_CALL_CARROT)) flagSet(FLAG_CARROT);
    flagSet(FLAG_MAX_CALL_DONE);
}

} // namespace

constexpr CallTable kRezeCall{
    .objectName = "Holtscript",
    .movie = "100.avi",
    .openingFirst = 0,
    .openingLast = 56,
    .messages = 25002,
    .dialogs = kRezeDialogs,
    .choices = kRezeChoices,
    .maxItems = false,
    .ended = rezeEnded,
    .keepsAlert = true,
};

constexpr CallTable kMaxCall{
    .objectName = "maxscript",
    .movie = "101.avi",
    .openingFirst = 0,
    .openingLast = 85,
    .messages = 25003,
    .dialogs = kMaxDialogs,
    .choices = kMaxChoices,
    .maxItems = true,
    .ended = maxEnded,
    .keepsAlert = false,
};

// Any movie that matches neither table gives null, and the mail plays it as a plain movie.
Script* makeCallScript(const std::string& movie) {
    if (mailMovieIs(movie, kRezeCall.movie)) return new CallScript(kRezeCall);
    if (mailMovieIs(movie, kMaxCall.movie)) return new CallScript(kMaxCall);
    return nullptr;
}

CallScript::CallScript(const CallTable& callTable) : StepScript(callTable.objectName, kCallSteps), table(callTable) {}

CallScript::~CallScript() {
    // Cut short (the page went): nothing of the call stays behind.
    if (Conversation* talk = conversation.get()) {
        conversation = nullptr;
        talk->caller = nullptr;
        talk->dispose();
        if (inputMode == MODE_CONVERSATION) inputMode = MODE_TOOL_SCREEN;
    }
    // The movie is stopped only while this script is still its client, so a movie already handed
    // to another client keeps playing.
    if (gameMovie && gameMovie->client.get() == this) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    giveBack();
}

// alertKept makes the restore happen at most once, even though both endCall and the destructor
// call this.
void CallScript::giveBack() {
    if (!alertKept) return;
    alertKept = false;
    if (interfaceBar) interfaceBar->alertAllowed = static_cast<int16_t>(savedAlertAllowed);
}

// Null for an index out of range, for a gap left by a skipped or absent row, or once the
// referenced item is gone.
DItem* CallScript::choice(int line) const {
    return line >= 0 && line < static_cast<int>(choices.size()) ? choices[static_cast<size_t>(line)].get() : nullptr;
}

void CallScript::build() {
    auto* talk = new Conversation;
    currentConversation = talk;
    conversation = talk;
    talk->movie = table.movie;
    talk->windowed = 1;
    std::vector<Dialog*> dialogs;
    for (const CallDialogRow& row : table.dialogs) {
        auto* d = new Dialog;
        d->setFrames(row.first, row.last, 0, 0);
        dialogs.push_back(d);
    }
    auto dialogAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(dialogs.size()) ? dialogs[static_cast<size_t>(i)] : nullptr;
    };
    choices.clear();
    for (const CallChoiceRow& row : table.choices) {
        // The conditions are read once, now.
        if (row.onlyWithFlag >= 0 && !flagOn(row.onlyWithFlag)) continue;
        // The cast gives both branches of the conditional the same type.
        DItem* item = table.maxItems ? static_cast<DItem*>(new MaxCallItem(this)) : new CallItem;
        Dialog* next = dialogAt(row.next);
        item->attachText(table.messages, row.line, next);
        for (int8_t d : row.on) {
            if (d < 0) break;
            if (Dialog* offering = dialogAt(d)) offering->addLinkedItem(item, next);
        }
        // The vector grows to line + 1 so that the index equals the text line. For Max without the
        // flag it ends with four entries, of which only 1 and 3 are filled.
        if (static_cast<int>(choices.size()) <= row.line) choices.resize(static_cast<size_t>(row.line) + 1);
        choices[static_cast<size_t>(row.line)] = item;
    }
    talk->first = dialogAt(0);
    talk->start(this);
}

// The client is read and held before dispose. It is cued only after the conversation, the ended
// hook, the cursor, the alert and the input mode are all settled, so whatever it does next starts
// from the tool screen.
void CallScript::endCall() {
    ObjectRun run(this);
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    Object* waiting = client.get();
    ObjectRef<Object> waitingRef(waiting);
    if (Conversation* talk = conversation.get()) {
        conversation = nullptr;
        talk->caller = nullptr;
        talk->dispose();
    }
    if (table.ended) table.ended();
    curUseSpriteCursor();
    giveBack();
    inputMode = MODE_TOOL_SCREEN;
    dispose();
    if (Object* c = waitingRef.get()) {
        ObjectRun runClient(c);
        c->cue();
    }
}

void MaxCallItem::select() {
    ObjectRun run(this);
    CallItem::select();
    CallScript* owner = call_.get();
    if (!owner) return;
    auto taken = [owner](int line) {
        DItem* item = owner->choice(line);
        return item && item->used;
    };
    if (taken(1)) {
        flagSet(FLAG_MAX_CALL_STICK);
        flagSet(FLAG_STICK_PATH);
    }
    if (taken(0)) flagSet(FLAG_MAX_CALL_CARROT);
    if (taken(4)) {
        flagClear(FLAG_MAX_CALL_STICK);
        flagSet(FLAG_MAX_CALL_CARROT);
        flagClear(FLAG_STICK_PATH);
    }
}
