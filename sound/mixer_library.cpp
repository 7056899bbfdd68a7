// Loading SDL2_mixer at run time.
#include "mixer_library.h"

#include <dlfcn.h>

#include <optional>

#include "library_symbols.h"

namespace quinzola {

namespace {

// Yields a table only when all the functions were found, so a caller never meets a half-filled
// one.
std::optional<MixerLibrary> Open()
{
    // RTLD_NOW makes the load fail here if a function the library needs is missing, not later in
    // the middle of a cue. RTLD_LOCAL keeps its symbols from resolving those of libraries loaded
    // afterwards.
    void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    MixerLibrary mixer{};
    const bool complete =
        Resolve(library, "SDL_SetHint", mixer.SetHint) && Resolve(library, "SDL_InitSubSystem", mixer.InitSubSystem) &&
        Resolve(library, "SDL_Quit", mixer.Quit) && Resolve(library, "Mix_OpenAudio", mixer.OpenAudio) &&
        Resolve(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
        Resolve(library, "Mix_CloseAudio", mixer.CloseAudio) && Resolve(library, "Mix_LoadWAV", mixer.LoadWAV) &&
        Resolve(library, "Mix_FreeChunk", mixer.FreeChunk) && Resolve(library, "Mix_PlayChannel", mixer.PlayChannel) &&
        Resolve(library, "Mix_HaltChannel", mixer.HaltChannel) && Resolve(library, "Mix_Playing", mixer.Playing) &&
        Resolve(library, "Mix_SetPanning", mixer.SetPanning);
    if (!complete) {
        return std::nullopt;  // the library stays loaded: unloading SDL is not safe
    }
    return mixer;
}

}  // namespace

const MixerLibrary* LoadMixerLibrary()
{
    // The static is initialised once, even if two threads call first together. A failure is kept
    // as well: later calls return null without another attempt.
    static const std::optional<MixerLibrary> mixer = Open();
    return mixer ? &*mixer : nullptr;
}

}  // namespace quinzola
