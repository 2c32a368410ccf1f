// The program: picks the backend, runs the game on it and, when asked,
// leaves a picture of the play area behind.
#include "dvelt/res/advres.h"
#include "dvelt/shell/playarea.h"
#include "game/boot/game_boot.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/env_settings.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/headless/headless_platform.h"
#include "platform/log.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/stderr_log.h"

#include <string>

namespace {

// The play area of whatever the display shows now.
bool writeScreenshot(platform::Platform& p, const std::string& path) {
    if (!p.display) return false;
    platform::Display& d = *p.display;
    const auto [ox, oy] = appCentredPlayOrigin(d.width(), d.height());
    if (ox < 0 || oy < 0 || !d.pixels()) return false;
    const uint16_t* origin = d.pixels() + static_cast<size_t>(oy) * static_cast<size_t>(d.pitchPixels()) +
                             static_cast<size_t>(ox);
    return platform::pngWrite555(path, origin, APP_PLAY_WIDTH, APP_PLAY_HEIGHT, d.pitchPixels());
}

// Without the game's resource map or the demo's marker there is nothing to
// play: the player learns which folder was looked in and how to give one.
std::string missingDataText(platform::HostFiles& files) {
    if (files.exists("resource.map") || files.exists(kResPlaceholderMarker)) return {};
    std::string folder = files.hostPath("resource.map").value_or("resource.map");
    folder.erase(folder.size() - std::string("resource.map").size());
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return "No game data in " + folder +
           " (no resource.map, no demo.placeholders): give the game's data folder with "
           "QUORVANE_DATA=FOLDER, or play the demo data with scripts/play.";
}

int runAndCapture(platform::Platform& p, const platform::EnvSettings& env) {
    gameBootContent(true);   // the game's rooms
    int code = quorvaneRun(p);
    if (auto shot = env.get("QUORVANE_SCREENSHOT"); shot && !shot->empty()) {
        if (!writeScreenshot(p, *shot)) {
            p.log->write(platform::LogLevel::Error, "cannot write the screenshot " + *shot);
            if (code == 0) code = 1;
        }
    }
    return code;
}

int runHeadless(const platform::EnvSettings& env) {
    platform::HeadlessOptions options;
    options.fontFolder.clear();   // the machine's faces, as the window draws with
    const platform::ScreenSize screen = platform::screenSizeSetting(env);
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    const long memoryMB = env.getInt("QUORVANE_MEMORY_MB", options.memoryMB);
    if (memoryMB > 0 && memoryMB <= 4095) options.memoryMB = static_cast<uint32_t>(memoryMB);

    platform::HeadlessPlatform headless(options);
    // The films the data holds, as the window shows them.
    platform::FfmpegMovieSources movieFiles(platform::existingFiles(headless.files()));
    headless.movies().readFilesWith(&movieFiles);
    for (const auto& [name, value] : env.all()) headless.settings().set(name, value);

    if (const std::string missing = missingDataText(headless.files()); !missing.empty()) {
        platform::StderrLog().write(platform::LogLevel::Error, missing);
        return 1;
    }
    headless.runAsProgram();
    return runAndCapture(headless.platform(), env);
}

} // namespace

int main() {
    platform::EnvSettings env;
    const std::string backend = env.getOr("QUORVANE_BACKEND", "sdl");
    if (backend == "headless") return runHeadless(env);
    if (backend != "sdl") {
        platform::StderrLog log;
        log.write(platform::LogLevel::Error,
                  "QUORVANE_BACKEND must be \"sdl\" or \"headless\", not \"" + backend + "\"");
        return 2;
    }
    platform::SdlPlatform sdl;
    if (!sdl.ready()) return 1;   // it said why
    if (const std::string missing = missingDataText(sdl.files()); !missing.empty()) {
        // In the game's window, where the player looks for it.
        sdl.display().open("Quorvane");
        sdl.dialogs().messageBox("Quorvane...", missing, platform::BoxIcon::Error, platform::BoxButtons::Ok);
        return 1;
    }
    return runAndCapture(sdl.platform(), env);
}
