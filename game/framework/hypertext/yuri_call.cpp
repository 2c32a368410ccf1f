#include "game/framework/hypertext/yuri_call.h"

#include "dvelt/gfx/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/step_script.h"

namespace {

constexpr const char* kMovie = "35105.avi";
constexpr int CUR_ARROW = 10;

enum : int8_t { D1, D2, D3, D4, D5 };
constexpr int8_t X = NO_CHOICE;

constexpr DialogRow kDialogs[] = {
    {.first = 0, .last = 23, .choices = {0, X, X, X}},
    {.first = 30, .last = 79, .choices = {1, X, X, X}},
    {.first = 90, .last = 136, .choices = {2, X, X, X}},
    {.first = 150, .last = 231, .choices = {3, X, X, X}},
    {.first = 240, .last = 276},
};
constexpr ChoiceRow kChoices[] = {
    {.line = 0, .next = D2},
    {.line = 1, .next = D3},
    {.line = 2, .next = D4},
    {.line = 3, .next = D5},
};

void callOpens(StepScript&) {
    gameObject->blockInput();
    curUseSystemCursor(CUR_ARROW);
    flagSet(FLAG_YURI_CALLED);
}
void startTheCall(StepScript& s) {
    gameObject->unblockInput();
    curUseSystemCursor(CUR_ARROW);
    kitStartConversation(kYuriConversation, &s);
}
void closing(StepScript&) { gameObject->blockInput(); }
// The call is over: its movie closes, and its Dialogs and choices go with
// it (nothing else would dispose them in play).
void callEnds(StepScript&) {
    gameObject->unblockInput();
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    kitEndConversation(kYuriConversation);
}

constexpr Step kSteps[] = {
    {.setFlag = FLAG_CALL_LIVE, .run = callOpens, .end = StepEnd::Movie, .file = kMovie, .first = 0, .last = 23,
     .mode = MOVIE_OWN_SIZE_KEEP_OPEN, .restore = 1},
    step::call(startTheCall),
    {.run = closing, .end = StepEnd::Movie, .file = kMovie, .first = 275, .last = 276, .mode = MOVIE_OWN_SIZE_CLOSE,
     .restore = 1},
    step::call(callEnds),
};

} // namespace

const ConversationTable kYuriConversation{.movie = kMovie, .messages = 35005, .dialogs = kDialogs,
                                          .choices = kChoices, .liveFlag = FLAG_CALL_LIVE, .windowed = true};

Script* makeEnterScriptYuriVO35000() { return new StepScript("EnterScriptYuriVO35000", kSteps); }
