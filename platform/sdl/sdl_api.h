#pragma once
// SDL2 is opened when the window backend first needs it, not linked: a
// headless run never pays for loading it and what it pulls in. The backend's
// sources include this header in place of <SDL.h>; the names of the SDL
// functions they call then stand for the entries of the loaded table, so each
// call still reads as SDL's own. A function newly called goes into the list.
#include <SDL.h>

#include <atomic>
#include <string>

#include "platform/loaded_library.h"

#define QUORVANE_SDL_FUNCTIONS(X) \
    X(SDL_CloseAudioDevice) \
    X(SDL_CreateRGBSurfaceWithFormat) \
    X(SDL_CreateRenderer) \
    X(SDL_CreateSystemCursor) \
    X(SDL_CreateTexture) \
    X(SDL_CreateWindow) \
    X(SDL_Delay) \
    X(SDL_DestroyRenderer) \
    X(SDL_DestroyTexture) \
    X(SDL_DestroyWindow) \
    X(SDL_FreeCursor) \
    X(SDL_FreeSurface) \
    X(SDL_GetCurrentAudioDriver) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetError) \
    X(SDL_GetPerformanceCounter) \
    X(SDL_GetPerformanceFrequency) \
    X(SDL_GetRendererInfo) \
    X(SDL_GetRendererOutputSize) \
    X(SDL_GetTicks) \
    X(SDL_GetWindowID) \
    X(SDL_GetWindowSize) \
    X(SDL_Init) \
    X(SDL_InitSubSystem) \
    X(SDL_LockSurface) \
    X(SDL_OpenAudioDevice) \
    X(SDL_PauseAudioDevice) \
    X(SDL_PollEvent) \
    X(SDL_Quit) \
    X(SDL_QuitSubSystem) \
    X(SDL_RaiseWindow) \
    X(SDL_RenderClear) \
    X(SDL_RenderCopy) \
    X(SDL_RenderPresent) \
    X(SDL_SetColorKey) \
    X(SDL_SetCursor) \
    X(SDL_SetHint) \
    X(SDL_SetRenderDrawColor) \
    X(SDL_SetSurfaceBlendMode) \
    X(SDL_SetSurfaceRLE) \
    X(SDL_SetTextureScaleMode) \
    X(SDL_SetWindowTitle) \
    X(SDL_ShowCursor) \
    X(SDL_ShowMessageBox) \
    X(SDL_StartTextInput) \
    X(SDL_StopTextInput) \
    X(SDL_UnlockSurface) \
    X(SDL_UpdateTexture) \
    X(SDL_UpperBlit) \
    X(SDL_WaitEventTimeout) \
    X(SDL_WarpMouseInWindow)

namespace platform {

struct SdlFunctions {
#define QUORVANE_SDL_ENTRY(name) decltype(&::name) name = nullptr;
    QUORVANE_SDL_FUNCTIONS(QUORVANE_SDL_ENTRY)
#undef QUORVANE_SDL_ENTRY
};

// Opens SDL2 once (the later calls only answer). False, with the reason
// ("cannot load SDL2 ...: <what the loader said>"), when it cannot be had.
bool sdlLoad(std::string* error);

extern SdlFunctions gSdlFunctions;
extern std::atomic<bool> gSdlLoaded;

// The table; loads SDL2 at the first call, and a missing SDL2 ends the
// process with the reason (a window backend without SDL can do nothing).
const SdlFunctions& sdlFunctionsLoading();
inline const SdlFunctions& sdlFunctions() {
    return gSdlLoaded.load(std::memory_order_acquire) ? gSdlFunctions : sdlFunctionsLoading();
}

} // namespace platform

// SDL_BlitSurface is SDL's own macro for SDL_UpperBlit.
#ifndef QUORVANE_SDL_TABLE_ITSELF
#define SDL_CloseAudioDevice (platform::sdlFunctions()).SDL_CloseAudioDevice
#define SDL_CreateRGBSurfaceWithFormat (platform::sdlFunctions()).SDL_CreateRGBSurfaceWithFormat
#define SDL_CreateRenderer (platform::sdlFunctions()).SDL_CreateRenderer
#define SDL_CreateSystemCursor (platform::sdlFunctions()).SDL_CreateSystemCursor
#define SDL_CreateTexture (platform::sdlFunctions()).SDL_CreateTexture
#define SDL_CreateWindow (platform::sdlFunctions()).SDL_CreateWindow
#define SDL_Delay (platform::sdlFunctions()).SDL_Delay
#define SDL_DestroyRenderer (platform::sdlFunctions()).SDL_DestroyRenderer
#define SDL_DestroyTexture (platform::sdlFunctions()).SDL_DestroyTexture
#define SDL_DestroyWindow (platform::sdlFunctions()).SDL_DestroyWindow
#define SDL_FreeCursor (platform::sdlFunctions()).SDL_FreeCursor
#define SDL_FreeSurface (platform::sdlFunctions()).SDL_FreeSurface
#define SDL_GetCurrentAudioDriver (platform::sdlFunctions()).SDL_GetCurrentAudioDriver
#define SDL_GetCurrentVideoDriver (platform::sdlFunctions()).SDL_GetCurrentVideoDriver
#define SDL_GetError (platform::sdlFunctions()).SDL_GetError
#define SDL_GetPerformanceCounter (platform::sdlFunctions()).SDL_GetPerformanceCounter
#define SDL_GetPerformanceFrequency (platform::sdlFunctions()).SDL_GetPerformanceFrequency
#define SDL_GetRendererInfo (platform::sdlFunctions()).SDL_GetRendererInfo
#define SDL_GetRendererOutputSize (platform::sdlFunctions()).SDL_GetRendererOutputSize
#define SDL_GetTicks (platform::sdlFunctions()).SDL_GetTicks
#define SDL_GetWindowID (platform::sdlFunctions()).SDL_GetWindowID
#define SDL_GetWindowSize (platform::sdlFunctions()).SDL_GetWindowSize
#define SDL_Init (platform::sdlFunctions()).SDL_Init
#define SDL_InitSubSystem (platform::sdlFunctions()).SDL_InitSubSystem
#define SDL_LockSurface (platform::sdlFunctions()).SDL_LockSurface
#define SDL_OpenAudioDevice (platform::sdlFunctions()).SDL_OpenAudioDevice
#define SDL_PauseAudioDevice (platform::sdlFunctions()).SDL_PauseAudioDevice
#define SDL_PollEvent (platform::sdlFunctions()).SDL_PollEvent
#define SDL_Quit (platform::sdlFunctions()).SDL_Quit
#define SDL_QuitSubSystem (platform::sdlFunctions()).SDL_QuitSubSystem
#define SDL_RaiseWindow (platform::sdlFunctions()).SDL_RaiseWindow
#define SDL_RenderClear (platform::sdlFunctions()).SDL_RenderClear
#define SDL_RenderCopy (platform::sdlFunctions()).SDL_RenderCopy
#define SDL_RenderPresent (platform::sdlFunctions()).SDL_RenderPresent
#define SDL_SetColorKey (platform::sdlFunctions()).SDL_SetColorKey
#define SDL_SetCursor (platform::sdlFunctions()).SDL_SetCursor
#define SDL_SetHint (platform::sdlFunctions()).SDL_SetHint
#define SDL_SetRenderDrawColor (platform::sdlFunctions()).SDL_SetRenderDrawColor
#define SDL_SetSurfaceBlendMode (platform::sdlFunctions()).SDL_SetSurfaceBlendMode
#define SDL_SetSurfaceRLE (platform::sdlFunctions()).SDL_SetSurfaceRLE
#define SDL_SetTextureScaleMode (platform::sdlFunctions()).SDL_SetTextureScaleMode
#define SDL_SetWindowTitle (platform::sdlFunctions()).SDL_SetWindowTitle
#define SDL_ShowCursor (platform::sdlFunctions()).SDL_ShowCursor
#define SDL_ShowMessageBox (platform::sdlFunctions()).SDL_ShowMessageBox
#define SDL_StartTextInput (platform::sdlFunctions()).SDL_StartTextInput
#define SDL_StopTextInput (platform::sdlFunctions()).SDL_StopTextInput
#define SDL_UnlockSurface (platform::sdlFunctions()).SDL_UnlockSurface
#define SDL_UpdateTexture (platform::sdlFunctions()).SDL_UpdateTexture
#define SDL_UpperBlit (platform::sdlFunctions()).SDL_UpperBlit
#define SDL_WaitEventTimeout (platform::sdlFunctions()).SDL_WaitEventTimeout
#define SDL_WarpMouseInWindow (platform::sdlFunctions()).SDL_WarpMouseInWindow
#endif