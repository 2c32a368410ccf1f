#include "game/framework/input/key_filter.h"

#include "dvelt/shell/appclock.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/movie/movie.h"

KeyFilter* keyFilter = nullptr;
uint32_t nextSkipTime = 0;

namespace {

constexpr uint32_t kSkipInterval = 5000;
// The opening's movie must be watched to the end.
constexpr const char* kUnskippableMovie = "1271.avi";

} // namespace

int KeyFilter::onEvent(EventRecord* event) {
    if (eventType != EVENT_KEY_DOWN || !event || event->keyCode != KEY_SPACE) return 0;
    // While a tool shows movie frames, or the target watch runs, Space does nothing.
    if (storyFlags && (storyFlags->test(FLAG_VIDEO_TOOL_OPEN) || storyFlags->test(FLAG_TARGET_WATCH_OPEN)))
        return 1;
    if (gameMovie && gameMovie->skippable() && gameMovie->movieName != kUnskippableMovie) {
        uint32_t now = appClock();
        if (now > nextSkipTime) {
            nextSkipTime = now + kSkipInterval;
            gameMovie->stop();
        }
        return 1;
    }
    stopSkippableSounds();
    return 1;
}
