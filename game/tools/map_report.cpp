// The map tool's report: the places of every zoomed city offered in the
// form, the city and place sent judged. The right pair earns the reward
// mail once; a wrong one a hint mail by how far off it is; the third
// counted miss ends the game.
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/mail.h"
#include "game/tools/map_tool.h"

namespace {

void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}

// The form's cities (its first list) in the judge's order, each with its
// places (indexes of the second list) and the city the map marks.
struct ReportCity {
    MapCity city;
    int placeCount;
    int places[4];
    const char* nearSubject;   // a place of this city with the wrong city
    int nearPage;
    int farPage;               // "Don't waste my time?"
};

constexpr ReportCity kReportCities[MAP_CITIES] = {
    {MapCity::Moscow, 4, {9, 13, 16, 17}, "What about the bird?", 98390, 98381},
    {MapCity::Petersburg, 3, {2, 5, 12}, "What about the bird?", 98390, 98382},
    {MapCity::Rostov, 3, {10, 14, 15}, "What about the bird?", 98390, 98383},
    {MapCity::Novosibirsk, 3, {6, 8, 11}, "What about the bird?", 98390, 98383},
    {MapCity::Erevan, 2, {1, 3}, "Are you sure?", 98391, 98385},
    {MapCity::Irkutsk, 1, {7}, "What about the Tram?", 98389, 98385},
    {MapCity::Duchanbe, 2, {0, 4}, "What about the Tram?", 98389, 98387},
};
// Pages 98384 and 98386 belong to the set of hint pages but no answer
// sends them.

constexpr int kRightCity = 3, kRightPlace = 11;
constexpr const char* kFarSubject = "Don't waste my time?";

bool placeOf(const ReportCity& row, int place) {
    for (int i = 0; i < row.placeCount; ++i)
        if (row.places[i] == place) return true;
    return false;
}

void countMiss() { setFlag(flagOn(FLAG_MAP_FIRST_MISS) ? FLAG_MAP_SECOND_MISS : FLAG_MAP_FIRST_MISS); }

} // namespace

MapToolReportButton::MapToolReportButton() { name = "MapToolReportButton"; }

void MapToolReportButton::action() {
    ReportButton* chrome = reportButton.get();
    const bool chromeHidden = !chrome || (chrome->flags & 1u);
    if (chromeHidden && !flagOn(FLAG_VIDEO_TOOL_OPEN))
        if (MapTool* tool = mapTool.get()) tool->stopMapSound();
    setFlag(FLAG_MAP_FORM_OPENED);
    if (MapInfo* info = mapInfo) {
        for (const ReportCity& row : kReportCities)
            if (mapZoomedField(*info, row.city))
                for (int i = 0; i < row.placeCount; ++i) offerChoice(0, row.places[i]);
    }
    offerChoice(0, PLACE_ANYWHERE);
    new EmailSend(FORM_MAP_REPORT, this);   // its Send cues this button
}

void MapToolReportButton::cue() {
    ObjectRun run(this);
    const int a = reportAnswers[0];
    const int b = reportAnswers[1];
    bool thirdMiss = false;
    if (a == kRightCity && b == kRightPlace) {
        if (!flagOn(FLAG_MAP_REPORTED)) {
            VideoMail::sendLater("Good catch: Rezoza, Vavezi M.", "35101.avi", 0, 0);
            setFlag(FLAG_MAP_REPORTED);
        }
    } else if (flagOn(FLAG_MAP_FIRST_MISS) && flagOn(FLAG_MAP_SECOND_MISS)) {
        thirdMiss = true;
    } else {
        // A host without the record (the chooser built this button in a
        // later host) reads it as all zero.
        const MapInfo* info = mapInfo;
        const bool allClues = info && info->bellClue && info->tramClue && info->birdClue;
        if (!allClues) {
            TextMail::send("Got all the clues?", PAGE_MISSING_CLUES);
            countMiss();
        } else if (b != PLACE_ANYWHERE) {
            countMiss();
            if (a >= 0 && a < MAP_CITIES) {
                const ReportCity& row = kReportCities[a];
                if (placeOf(row, b))
                    TextMail::send(row.nearSubject, row.nearPage);
                else
                    TextMail::send(kFarSubject, row.farPage);
            }
        }
    }
    // The screen behind the form: a video tool redraws its window, the
    // browser's own button finishes the report.
    if (flagOn(FLAG_VIDEO_TOOL_OPEN)) {
        attachToolRedraw();
    } else if (ReportButton* chrome = reportButton.get(); chrome && !(chrome->flags & 1u)) {
        finishReport();
    }
    if (thirdMiss) {
        comlinkButton = nullptr;
        gameOver(GAME_OVER_FIRED);   // closes the host and a close-up first
    }
}
