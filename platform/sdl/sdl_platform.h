#pragma once
// The real backend: a window through SDL2, settings from the environment,
// the machine's own memory, files and programs, and a log on stderr.
#include <memory>

#include "platform/env_settings.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/fonts.h"
#include "platform/host/host_files.h"
#include "platform/host_machine.h"
#include "platform/platform.h"
#include "platform/posix_processes.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_events.h"
#include "platform/stderr_log.h"

namespace platform {

// SDL is started before every other member and stopped after them. X errors
// are reported to the log given (x11_errors.h) while the session lasts.
class SdlSession {
public:
    explicit SdlSession(Log& log);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};

class SdlPlatform {
public:
    SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The parts gathered for the engine; valid as long as this object lives.
    Platform& platform() { return platform_; }
    // False when SDL could not start or there is no display to open the
    // window on (the reason is on standard error): nothing can be shown.
    bool ready() const { return session_.ready(); }

    SdlDisplay& display() { return display_; }
    SdlEvents& events() { return events_; }
    SdlDialogs& dialogs() { return dialogs_; }
    HostFiles& files() { return files_; }
    EnvSettings& settings() { return settings_; }

private:
    EnvSettings settings_;
    StderrLog log_;
    SdlSession session_{log_};
    HostMachine machine_{settings_};
    PosixProcesses processes_;
    HostFiles files_{settings_, HostFiles::userSavesFolder(), HostFiles::userSettingsFolder()};
    FfmpegMovieSources movies_{[this](const std::string& path) { return files_.hostPath(path); }};
    SdlClock clock_;
    SdlDisplay display_;
    SdlEvents events_{display_};
    SdlDialogs dialogs_{display_, events_, files_, log_};
    SdlAudio audio_{settings_, &log_};
    std::unique_ptr<Fonts> fonts_ = makeFreeTypeFonts();
    Platform platform_;
};

} // namespace platform
