#pragma once
// FluidSynth is opened when music is first opened (fluidLoad), not linked:
// it pulls in a sound server's and a desktop's worth of libraries that a
// headless run, or a window that never plays music, would load for nothing.
// fluid_synth.cpp includes this header in place of <fluidsynth.h>; the names
// of the functions it calls then stand for the entries of the loaded table.
#include <fluidsynth.h>

#include <atomic>
#include <string>

#include "platform/loaded_library.h"

#define QUORVANE_FLUID_FUNCTIONS(X) \
    X(delete_fluid_settings) \
    X(delete_fluid_synth) \
    X(fluid_set_log_function) \
    X(fluid_settings_setint) \
    X(fluid_settings_setnum) \
    X(fluid_synth_all_sounds_off) \
    X(fluid_synth_cc) \
    X(fluid_synth_channel_pressure) \
    X(fluid_synth_key_pressure) \
    X(fluid_synth_noteoff) \
    X(fluid_synth_noteon) \
    X(fluid_synth_pitch_bend) \
    X(fluid_synth_program_change) \
    X(fluid_synth_sfload) \
    X(fluid_synth_write_float) \
    X(new_fluid_settings) \
    X(new_fluid_synth)

namespace platform {

struct FluidFunctions {
#define QUORVANE_FLUID_ENTRY(name) decltype(&::name) name = nullptr;
    QUORVANE_FLUID_FUNCTIONS(QUORVANE_FLUID_ENTRY)
#undef QUORVANE_FLUID_ENTRY
};

// Opens FluidSynth once (the later calls only answer). False, with the
// reason, when it cannot be had: music then stays off.
bool fluidLoad(std::string* error);

extern FluidFunctions gFluidFunctions;
extern std::atomic<bool> gFluidLoaded;

// The table, once fluidLoad has succeeded (a synthesiser exists only then).
inline const FluidFunctions& fluidFunctions() {
    if (!gFluidLoaded.load(std::memory_order_acquire)) loadedLibraryMissing("FluidSynth");
    return gFluidFunctions;
}

} // namespace platform

#ifndef QUORVANE_FLUID_TABLE_ITSELF
#define delete_fluid_settings (platform::fluidFunctions()).delete_fluid_settings
#define delete_fluid_synth (platform::fluidFunctions()).delete_fluid_synth
#define fluid_set_log_function (platform::fluidFunctions()).fluid_set_log_function
#define fluid_settings_setint (platform::fluidFunctions()).fluid_settings_setint
#define fluid_settings_setnum (platform::fluidFunctions()).fluid_settings_setnum
#define fluid_synth_all_sounds_off (platform::fluidFunctions()).fluid_synth_all_sounds_off
#define fluid_synth_cc (platform::fluidFunctions()).fluid_synth_cc
#define fluid_synth_channel_pressure (platform::fluidFunctions()).fluid_synth_channel_pressure
#define fluid_synth_key_pressure (platform::fluidFunctions()).fluid_synth_key_pressure
#define fluid_synth_noteoff (platform::fluidFunctions()).fluid_synth_noteoff
#define fluid_synth_noteon (platform::fluidFunctions()).fluid_synth_noteon
#define fluid_synth_pitch_bend (platform::fluidFunctions()).fluid_synth_pitch_bend
#define fluid_synth_program_change (platform::fluidFunctions()).fluid_synth_program_change
#define fluid_synth_sfload (platform::fluidFunctions()).fluid_synth_sfload
#define fluid_synth_write_float (platform::fluidFunctions()).fluid_synth_write_float
#define new_fluid_settings (platform::fluidFunctions()).new_fluid_settings
#define new_fluid_synth (platform::fluidFunctions()).new_fluid_synth
#endif