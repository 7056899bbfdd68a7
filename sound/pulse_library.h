// libpulse, the client library of the desktop's sound server (PulseAudio, or PipeWire's server for it),
// and SDL2's wave reader: loaded when the first cue is prepared rather than at program start, like the
// other sound libraries.
#pragma once

#include <SDL.h>
#include <pulse/pulseaudio.h>

namespace quinzola {

struct PulseLibrary {
    decltype(&::pa_threaded_mainloop_new) MainloopNew;
    decltype(&::pa_threaded_mainloop_free) MainloopFree;
    decltype(&::pa_threaded_mainloop_start) MainloopStart;
    decltype(&::pa_threaded_mainloop_stop) MainloopStop;
    decltype(&::pa_threaded_mainloop_lock) Lock;
    decltype(&::pa_threaded_mainloop_unlock) Unlock;
    decltype(&::pa_threaded_mainloop_wait) Wait;
    decltype(&::pa_threaded_mainloop_signal) Signal;
    decltype(&::pa_threaded_mainloop_get_api) Api;
    decltype(&::pa_proplist_new) PropsNew;
    decltype(&::pa_proplist_sets) SetProp;
    decltype(&::pa_proplist_free) PropsFree;
    decltype(&::pa_context_new_with_proplist) ContextNew;
    decltype(&::pa_context_set_state_callback) ContextOnState;
    decltype(&::pa_context_connect) ContextConnect;
    decltype(&::pa_context_get_state) ContextState;
    decltype(&::pa_context_disconnect) ContextDisconnect;
    decltype(&::pa_context_unref) ContextUnref;
    decltype(&::pa_stream_new_with_proplist) StreamNew;
    decltype(&::pa_stream_set_state_callback) StreamOnState;
    decltype(&::pa_stream_set_write_callback) StreamOnWritable;
    decltype(&::pa_stream_connect_playback) StreamConnect;
    decltype(&::pa_stream_get_state) StreamState;
    decltype(&::pa_stream_write) StreamWrite;
    decltype(&::pa_stream_cork) StreamCork;
    decltype(&::pa_stream_flush) StreamFlush;
    decltype(&::pa_stream_disconnect) StreamDisconnect;
    decltype(&::pa_stream_unref) StreamUnref;
    decltype(&::pa_operation_get_state) OperationState;
    decltype(&::pa_operation_unref) OperationUnref;
};

// The library's functions, or null when it cannot be loaded; loaded once, kept for the process.
const PulseLibrary* LoadPulseLibrary();

struct WaveLibrary {
    decltype(&::SDL_RWFromFile) FromFile;
    decltype(&::SDL_LoadWAV_RW) Load;
    decltype(&::SDL_FreeWAV) Free;
};

// SDL2's functions that read a wave file into samples, or null when it cannot be loaded.
const WaveLibrary* LoadWaveLibrary();

}  // namespace quinzola
