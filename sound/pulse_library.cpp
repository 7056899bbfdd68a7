// Loading libpulse and SDL2's wave reader at run time.
#include "pulse_library.h"

#include <dlfcn.h>

#include <optional>

#include "library_symbols.h"

namespace quinzola {

namespace {

// Fills the whole table or gives nothing: a caller that gets a PulseLibrary can call any of its
// members without testing it for null.
std::optional<PulseLibrary> OpenPulse()
{
    // RTLD_NOW binds the library's own undefined functions here, so an unmet one fails this load
    // instead of a later call in mid-cue. RTLD_LOCAL keeps its names out of the lookup for
    // libraries loaded afterwards; Resolve needs only the handle.
    void* library = ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    PulseLibrary pulse{};
    // The chain stops at the first name not found, leaving the members after it null. A new member
    // of PulseLibrary needs its own Resolve here, or it stays null while complete is still true.
    const bool complete =
        Resolve(library, "pa_threaded_mainloop_new", pulse.MainloopNew) &&
        Resolve(library, "pa_threaded_mainloop_free", pulse.MainloopFree) &&
        Resolve(library, "pa_threaded_mainloop_start", pulse.MainloopStart) &&
        Resolve(library, "pa_threaded_mainloop_stop", pulse.MainloopStop) &&
        Resolve(library, "pa_threaded_mainloop_lock", pulse.Lock) && Resolve(library, "pa_threaded_mainloop_unlock", pulse.Unlock) &&
        Resolve(library, "pa_threaded_mainloop_wait", pulse.Wait) && Resolve(library, "pa_threaded_mainloop_signal", pulse.Signal) &&
        Resolve(library, "pa_threaded_mainloop_get_api", pulse.Api) && Resolve(library, "pa_proplist_new", pulse.PropsNew) &&
        Resolve(library, "pa_proplist_sets", pulse.SetProp) && Resolve(library, "pa_proplist_free", pulse.PropsFree) &&
        Resolve(library, "pa_context_new_with_proplist", pulse.ContextNew) &&
        Resolve(library, "pa_context_set_state_callback", pulse.ContextOnState) &&
        Resolve(library, "pa_context_connect", pulse.ContextConnect) && Resolve(library, "pa_context_get_state", pulse.ContextState) &&
        Resolve(library, "pa_context_disconnect", pulse.ContextDisconnect) && Resolve(library, "pa_context_unref", pulse.ContextUnref) &&
        Resolve(library, "pa_stream_new_with_proplist", pulse.StreamNew) &&
        Resolve(library, "pa_stream_set_state_callback", pulse.StreamOnState) &&
        Resolve(library, "pa_stream_set_write_callback", pulse.StreamOnWritable) &&
        Resolve(library, "pa_stream_connect_playback", pulse.StreamConnect) &&
        Resolve(library, "pa_stream_get_state", pulse.StreamState) && Resolve(library, "pa_stream_write", pulse.StreamWrite) &&
        Resolve(library, "pa_stream_cork", pulse.StreamCork) && Resolve(library, "pa_stream_flush", pulse.StreamFlush) &&
        Resolve(library, "pa_stream_disconnect", pulse.StreamDisconnect) && Resolve(library, "pa_stream_unref", pulse.StreamUnref) &&
        Resolve(library, "pa_operation_get_state", pulse.OperationState) && Resolve(library, "pa_operation_unref", pulse.OperationUnref);
    if (!complete) {
        return std::nullopt;  // the library stays loaded: its threads may not be safe to unload
    }
    return pulse;
}

std::optional<WaveLibrary> OpenWave()
{
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    WaveLibrary wave{};
    // SDL_LoadWAV is only a macro in SDL2, with no symbol to look up, so the reader takes the two
    // functions behind it: one opens the file, the other decodes it.
    if (!Resolve(library, "SDL_RWFromFile", wave.FromFile) || !Resolve(library, "SDL_LoadWAV_RW", wave.Load) ||
        !Resolve(library, "SDL_FreeWAV", wave.Free)) {
        return std::nullopt;  // the library stays loaded: unloading SDL is not safe
    }
    return wave;
}

}  // namespace

const PulseLibrary* LoadPulseLibrary()
{
    // The first call runs OpenPulse, and a call from another thread meanwhile waits for it. A
    // failure is kept as well: every later Connect gets null at once, without another try.
    static const std::optional<PulseLibrary> pulse = OpenPulse();
    return pulse ? &*pulse : nullptr;
}

const WaveLibrary* LoadWaveLibrary()
{
    static const std::optional<WaveLibrary> wave = OpenWave();
    // Points into the static itself, so callers share one table and must not free it.
    return wave ? &*wave : nullptr;
}

}  // namespace quinzola
