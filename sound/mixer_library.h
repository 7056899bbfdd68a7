// SDL2_mixer, loaded when the audio opens rather than at program start: its codec libraries would
// otherwise add tens of milliseconds before the first window.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace quinzola {

struct MixerLibrary {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_SetPanning) SetPanning;
};

// The library's functions, or null when it cannot be loaded; loaded once, kept for the process.
const MixerLibrary* LoadMixerLibrary();

}  // namespace quinzola
