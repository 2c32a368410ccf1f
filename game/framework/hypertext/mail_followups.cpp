/*
 * Moves the story on when the player reads mail: the mail page calls mailTextOpened,
 * mailVoiceFinished or mailVideoFinished, and each one walks a constant table of rows. A row
 * matches by page, sound or movie name and may add a condition; its action sends mails, sets or
 * clears story flags, or sets entries of pcTools. Many rows guard themselves with a story flag
 * that their action sets, so they fire once per game. After the movie rows, every video finish
 * also checks the flag pairs, whatever movie was read.
 */
#include "game/framework/hypertext/mail_followups.h"

#include <span>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_tools.h"

namespace {

void tool(int entry, int16_t value) { pcTools[entry] = value; }

// ---------------------------------------------------------------- text opened

struct PageRule {
    // For voice rows this holds the sound number rather than a page.
    int page;
    // A null condition means the row runs every time its number matches.
    bool (*when)();
    void (*then)();
};

// The 98070 row runs only while FLAG_ACCESS_MAIL_SENT is clear and then sets it, so its mail goes
// out once; the 98110 row sets its flag on every opening.
constexpr PageRule kTextOpened[] = {
    {98070, [] { return !flagOn(FLAG_ACCESS_MAIL_SENT); },
     [] {
         VideoMail::sendLaterWithAttachment("It's all about access: Verlow, Adrian", "12000.avi",
                                            FLAG_ACCESS_MAIL_READ, 0, MailAttachment::make("Verlow98341", 98341));
         flagSet(FLAG_TEXT_98070_READ);
         flagSet(FLAG_ACCESS_MAIL_SENT);
     }},
    {98110, nullptr, [] { flagSet(FLAG_PAGE_98110_OPENED); }},
};

// ---------------------------------------------------------------- voice finished

constexpr PageRule kVoiceFinished[] = {
    {98900, nullptr,
     [] { TextMail::sendLater("Report Immediately: Source Unknown", 98120, FLAG_REPORT_IMMEDIATELY_READ, 0); }},
    {98002, [] { return !flagOn(FLAG_VOICE_98002_HEARD); },
     [] {
         tool(PC_VOICE_MAIL, 1);
         flagSet(FLAG_VOICE_98002_HEARD);
     }},
};

// ---------------------------------------------------------------- video finished

struct MovieRule {
    // When name is null the row is tried for every movie, and only its condition decides.
    const char* name;    // null: any movie
    // Null when the row has a single name; mailMovieIs answers false for null.
    const char* other;   // a second name the row also answers to
    bool (*when)();
    void (*then)();
};

// Every row whose name and condition pass runs, and none stops the walk; "53001.avi" has two rows,
// so reading it sets both the map flag and the sound-analysis tool.
constexpr MovieRule kVideoFinished[] = {
    // 1. The opening: its last mail read, the disconnect button blinks.
    {nullptr, nullptr,
     [] { return currentRoom && currentRoom->name == "Rm1270" && mailInbox && mailInbox->isEmpty() == 1; },
     [] { new QuitAlert(MAIL_QUIT_ALERT_X, MAIL_QUIT_ALERT_Y, VIEW_WEB_CHROME, WEB_LOOP_EXIT, 3); }},
    // 2-5.
    {nullptr, nullptr, [] { return flagOn(FLAG_MOVIE_90_DUE) && !flagOn(FLAG_MOVIE_90_SENT); },
     [] {
         // 30 seconds becomes a delay of 1800 ticks; the SENT flag set next keeps this row from
         // firing on later finishes.
         VideoMail::sendLaterUntitled("90.avi", FLAG_MOVIE_90_READ, 30);
         flagSet(FLAG_MOVIE_90_SENT);
     }},
    {nullptr, nullptr, [] { return flagOn(FLAG_MOVIE_731_DUE) && !flagOn(FLAG_MOVIE_731_SENT); },
     [] {
         VideoMail::sendLaterUntitled("731.avi", FLAG_MOVIE_731_READ, 30);
         flagSet(FLAG_MOVIE_731_SENT);
     }},
    {nullptr, nullptr, [] { return flagOn(FLAG_NOT_THE_ANSWER_DUE) && !flagOn(FLAG_NOT_THE_ANSWER_SENT); },
     [] {
         VideoMail::sendLater("Not the answer, Verlow, Adrian", "153.avi", 0, 40);
         flagSet(FLAG_NOT_THE_ANSWER_SENT);
     }},
    {nullptr, nullptr,
     [] { return flagOn(FLAG_YING_GOT_AWAY_DUE) && flagOn(FLAG_YING_GOT_AWAY_SENT) && flagOn(FLAG_HOUSE_SCENE_SEEN); },
     [] {
         // This row clears FLAG_YING_GOT_AWAY_DUE, which its condition requires, so it runs once;
         // of its three mails, only the last is immediate.
         VideoMail::sendLaterWithAttachment("Ying's Beale codes: Ziduzu, Rurova A.", "157.avi",
                                            FLAG_BEALE_CODES_MAIL_READ, 0,
                                            MailAttachment::make("Beale Code Tool", 98040));
         flagSet(FLAG_YING_BEALE_CODES_SENT);
         flagSet(FLAG_YING_DELIVERED);
         flagClear(FLAG_YING_GOT_AWAY_DUE);
         VideoMail::sendLater(" Tracking Ying: Reze, Zuduz M.", "645.avi", 0, 0);
         flagSet(FLAG_TRACKING_YING_SENT);
         VideoMail::sendWithAttachment("Signs of betrayal: Verlow, Adrian", "12002.avi",
                                       MailAttachment::make("The eclipse hour: Verlow, Adrian", 98340));
     }},
    // 6-16: by the movie just read.
    {"12002.avi", nullptr, nullptr, [] { tool(PC_BUTTON_8, 1); }},
    {"657.avi", nullptr, nullptr,
     [] { VideoMail::sendLater("Think twice, Raduz: Reze, Zuduz M.", "25009.avi", 0, 0); }},
    {"53001.avi", nullptr, nullptr, [] { flagSet(FLAG_MAP_BIRDSONG); }},
    {"157.avi", nullptr, nullptr,
     [] {
         tool(PC_CIPHER, 48);
         flagSet(FLAG_BEALE_CODES_READ);
     }},
    {"164.avi", "1641.avi", nullptr,
     [] {
         // With FLAG_INI_FIRST_LINE set, the bullpen opens directly and no mail is sent.
         if (flagOn(FLAG_INI_FIRST_LINE)) {
             flagSet(FLAG_BULLPEN_OPEN);
             return;
         }
         VideoMail::sendLaterWithAttachment("Bullpen is open: Vevozidiz, Razer", "646.avi", FLAG_BULLPEN_OPEN, 0,
                                            MailAttachment::make("More", 98140));
         flagSet(FLAG_BULLPEN_MAIL_SENT);
     }},
    {"646.avi", nullptr, nullptr,
     [] {
         // Both mails go out immediately, so each one may try the new-mail notice.
         TextMail::send("Dangerous waters: Vavurode, Dodazi J.", 98111);
         VoiceMail::send("Bullpen not an option: Vavurode, Dodazi J.", 980, 412);
     }},
    {"644.avi", nullptr, nullptr, [] { tool(PC_PHOTO_DOCTORING, 1); }},
    {"634.avi", nullptr, nullptr, [] { tool(PC_TRAJECTORY, 1); }},
    {"35202.avi", nullptr, nullptr, [] { flagSet(FLAG_STAKEOUT_ERRAND); }},
    {"1080.avi", nullptr, nullptr,
     [] {
         VideoMail::sendWithAttachment("No one above suspicion: Verlow, Adrian", "12001.avi",
                                       MailAttachment::make("title", 98342));
         flagSet(FLAG_BEALE_BLUES_READ);
     }},
    {"53001.avi", nullptr, nullptr, [] { tool(PC_SOUND_ANALYSIS, 1); }},
};

// 17. Once per game: the first flag set and the second clear.
struct FlagPairRule {
    int whenFlag, onceFlag;
    void (*also)();
};

constexpr FlagPairRule kFlagPairs[] = {
    {.whenFlag = FLAG_CYPHER_ONE_DUE, .onceFlag = FLAG_CYPHER_ONE_SENT,
     .also = [] { TextMail::send("CypherOne", 98300); }},
    {.whenFlag = FLAG_RED_LINE_MAIL_READ, .onceFlag = FLAG_PIT_PRIORITY_SENT,
     .also = [] {
         VideoMail::sendLater("The pit's the priority: DCI Vizuzoda, Vover R.", "35015.avi", FLAG_PIT_PRIORITY_READ, 0);
     }},
    {.whenFlag = FLAG_PIT_PRIORITY_READ, .onceFlag = FLAG_PIT_PRIORITY_FOLLOWED, .also = nullptr},
    {.whenFlag = FLAG_FOLLOWUP_489_DUE, .onceFlag = FLAG_FOLLOWUP_489_DONE, .also = nullptr},
    {.whenFlag = FLAG_BEALE_BLUES_MAIL_READ, .onceFlag = FLAG_BEALE_BLUES_FOLLOWED, .also = nullptr},
    {.whenFlag = FLAG_MOLE_MURMURS_READ, .onceFlag = FLAG_MOLE_MURMURS_FOLLOWED, .also = nullptr},
    {.whenFlag = FLAG_IMMINENT_BOOM_READ, .onceFlag = FLAG_ONYX_BUSINESS_SENT,
     .also = [] { TextMail::send("Put Onyx out of business, Vizuzoda Vover R.", 98202); }},
    {.whenFlag = FLAG_KILLERS_MAIL_READ, .onceFlag = FLAG_CALL_MAX,
     .also = [] { TextMail::send("Odds are slipping, Vizuzoda Vover R.", 98201); }},
};

// Every matching row runs, so two rows for one number both fire.
void runPageRules(std::span<const PageRule> rules, int number) {
    for (const PageRule& rule : rules)
        if (rule.page == number && (!rule.when || rule.when())) rule.then();
}

} // namespace

// Compares the whole name first, then a copy with every lowercase letter after the last dot raised
// to capitals. For example, "157.avi" matches "157.avi" and "157.AVI" but not "157.Avi"; a name
// without a dot matches only exactly.
bool mailMovieIs(const std::string& movie, const char* name) {
    if (!name) return false;
    const std::string wanted(name);
    if (movie == wanted) return true;
    const size_t dot = wanted.rfind('.');
    if (dot == std::string::npos) return false;
    std::string upper = wanted;
    for (size_t i = dot; i < upper.size(); ++i)
        if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    return movie == upper;
}

void mailTextOpened(int page) { runPageRules(kTextOpened, page); }

void mailVoiceFinished(int sound) { runPageRules(kVoiceFinished, sound); }

void mailVideoFinished(const std::string& movie) {
    for (const MovieRule& rule : kVideoFinished) {
        // A named row is skipped unless the movie matches its name or its second name.
        if (rule.name && !mailMovieIs(movie, rule.name) && !mailMovieIs(movie, rule.other)) continue;
        // Evaluating a condition can have effects: row 1 calls mailInbox->isEmpty, which may
        // announce a newly due mail.
        if (rule.when && !rule.when()) continue;
        rule.then();
    }
    // The pairs run after the movie rows, so flags those rows set during this call already count
    // here.
    for (const FlagPairRule& pair : kFlagPairs) {
        if (!flagOn(pair.whenFlag) || flagOn(pair.onceFlag)) continue;
        // Because onceFlag is set before the action runs, the action cannot fire this pair again.
        flagSet(pair.onceFlag);
        if (pair.also) pair.also();
    }
}
