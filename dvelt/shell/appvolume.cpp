// The player's volume: digital sound and music in percent, kept in
// "volume.ini" in the settings folder, applied to the mixer at start and at
// every change the volume panel makes. With QUORVANE_VOLUME_CONTROL set the
// system dialog's "Adjust Volume" starts that program instead.
#include <cstdio>
#include <cstring>
#include <string>

#include "dvelt/shell/appbox.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/dirvelt_state.h"
#include "dvelt/shell/engine.h"
#include "platform/audio.h"
#include "platform/audio/mixer.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace {

constexpr const char* kVolumeControlSetting = "QUORVANE_VOLUME_CONTROL";
constexpr const char* kVolumeFile = "volume.ini";
// A few short lines; anything longer is not ours and is read no further.
constexpr size_t kVolumeFileLimit = 1024;
// The volume program takes the focus a moment after it starts. One that has
// not within this time will not (a window manager that keeps the focus where
// it is, one already open elsewhere, one that exits at once), and a later
// departure is the player's own.
constexpr uint32_t kVolumeTakesFocusMs = 5000;

platform::VolumeLevels gVolume;

uint32_t nowMs() {
    platform::Clock* clock = engPlatform().clock;
    return clock ? clock->milliseconds() : 0;
}

std::string volumePath() {
    platform::Files* files = engPlatform().files;
    const std::string folder = files ? files->settingsFolder() : std::string();
    return folder.empty() ? std::string() : folder + "/" + kVolumeFile;
}

void applyVolume(const platform::VolumeLevels& levels) {
    if (platform::Audio* audio = engPlatform().audio) audio->mixer().setMasterLevels(levels.sound, levels.music);
}

// "0" to "100", digits only; anything else leaves `out` alone.
void readPercent(const std::string& value, int& out) {
    if (value.empty() || value.size() > 3) return;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return;
        n = n * 10 + (c - '0');
    }
    if (n <= 100) out = n;
}

platform::VolumeLevels parseVolume(const std::string& text) {
    platform::VolumeLevels levels;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        if (key == "sound") readPercent(line.substr(eq + 1), levels.sound);
        if (key == "music") readPercent(line.substr(eq + 1), levels.music);
    }
    return levels;
}

platform::VolumeLevels readVolume() {
    platform::Files* files = engPlatform().files;
    const std::string path = volumePath();
    if (!files || path.empty() || !files->exists(path)) return {};
    const int handle = files->open(path, platform::FileMode::Read);
    if (handle < 0) return {};
    char buffer[kVolumeFileLimit];
    const int64_t n = files->read(handle, buffer, sizeof buffer);
    files->close(handle);
    if (n <= 0) return {};
    return parseVolume(std::string(buffer, static_cast<size_t>(n)));
}

// The folder is made only now, by the first change the player keeps.
void writeVolume(const platform::VolumeLevels& levels) {
    platform::Files* files = engPlatform().files;
    const std::string path = volumePath();
    if (!files || path.empty()) return;
    files->makeFolder(files->settingsFolder());
    const int handle = files->open(path, platform::FileMode::Create);
    if (handle < 0) {
        errInfo("The volume could not be kept: %s cannot be written.", path.c_str());
        return;
    }
    char text[64];
    const int n = std::snprintf(text, sizeof text, "[volume]\nsound=%d\nmusic=%d\n", levels.sound, levels.music);
    const bool written = n > 0 && files->write(handle, text, static_cast<size_t>(n)) == n;
    if (!written) {
        files->discard(handle);
    } else if (files->close(handle)) {
        return;
    }
    errInfo("The volume could not be kept: %s cannot be written.", path.c_str());
}

} // namespace

void appLoadVolume() {
    gVolume = readVolume();
    applyVolume(gVolume);
}

platform::VolumeLevels appVolume() { return gVolume; }

bool appFocusGoesToVolumeProgram() {
    const bool marked = appShell.volumeJustStarted && nowMs() - appShell.volumeStartedMs < kVolumeTakesFocusMs;
    appShell.volumeJustStarted = 0;
    return marked;
}

void appAdjustVolume() {
    platform::Platform& p = engPlatform();
    auto program = p.settings ? p.settings->get(kVolumeControlSetting) : std::nullopt;
    if (program && !program->empty()) {
        // There is no system-wide list of windows to search for a running
        // volume control; a new one is started each time.
        if (appRunProgram(*program, {})) {
            appShell.volumeJustStarted = 1;
            appShell.volumeStartedMs = nowMs();
        } else {
            errInfo("The volume control %s could not be started (%s must be the absolute path of a program).",
                    program->c_str(), kVolumeControlSetting);
        }
        return;
    }
    platform::Dialogs* dialogs = appDialogs();
    if (!dialogs) return;
    const platform::VolumeLevels chosen = dialogs->volumePanel(gVolume, applyVolume);
    applyVolume(chosen);
    if (chosen == gVolume) return;
    gVolume = chosen;
    writeVolume(chosen);
}
