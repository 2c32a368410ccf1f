#include "game/framework/startup_hooks.h"

StartupHooks startupHooks{};

namespace {

Object* none() { return nullptr; }
bool noMovie() { return false; }
std::string noMovieName() { return {}; }
void nothing() {}

} // namespace

void installStartupStandIns() {
    startupHooks.conversation = none;
    startupHooks.movieSkippable = noMovie;
    startupHooks.movieFileName = noMovieName;
    startupHooks.stopMovie = nothing;
    startupHooks.stopEverythingForQuit = nothing;
}
