// libcanberra, loaded when the first cue is opened rather than at program start, like SDL2_mixer: the
// player dialog carries none of it.
#pragma once

#include <canberra.h>

namespace quinzola {

struct CanberraLibrary {
    decltype(&::ca_context_create) Create;
    decltype(&::ca_context_set_driver) SetDriver;
    decltype(&::ca_context_change_props_full) ChangeProps;
    decltype(&::ca_context_open) Open;
    decltype(&::ca_context_destroy) Destroy;
    decltype(&::ca_context_cache_full) Cache;
    decltype(&::ca_context_play_full) Play;
    decltype(&::ca_context_cancel) Cancel;
    decltype(&::ca_context_playing) Playing;
    decltype(&::ca_proplist_create) CreateProps;
    decltype(&::ca_proplist_sets) SetProp;
    decltype(&::ca_proplist_destroy) DestroyProps;
};

// The library's functions, or null when it cannot be loaded; loaded once, kept for the process.
const CanberraLibrary* LoadCanberraLibrary();

}  // namespace quinzola
