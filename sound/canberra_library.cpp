// Loading libcanberra at run time.
#include "canberra_library.h"

#include <dlfcn.h>

#include <optional>

#include "library_symbols.h"

namespace quinzola {

namespace {

std::optional<CanberraLibrary> Open()
{
    // RTLD_NOW binds every symbol here, so an unresolved one fails the load rather than a later
    // call; RTLD_LOCAL keeps the library's names out of other libraries' lookups.
    void* library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    CanberraLibrary canberra{};
    // All or nothing: the chain stops at the first missing symbol, and a partly filled table is
    // never handed out, so callers need not test single pointers.
    const bool complete =
        Resolve(library, "ca_context_create", canberra.Create) && Resolve(library, "ca_context_set_driver", canberra.SetDriver) &&
        Resolve(library, "ca_context_change_props_full", canberra.ChangeProps) &&
        Resolve(library, "ca_context_open", canberra.Open) && Resolve(library, "ca_context_destroy", canberra.Destroy) &&
        Resolve(library, "ca_context_cache_full", canberra.Cache) && Resolve(library, "ca_context_play_full", canberra.Play) &&
        Resolve(library, "ca_context_cancel", canberra.Cancel) && Resolve(library, "ca_context_playing", canberra.Playing) &&
        Resolve(library, "ca_proplist_create", canberra.CreateProps) && Resolve(library, "ca_proplist_sets", canberra.SetProp) &&
        Resolve(library, "ca_proplist_destroy", canberra.DestroyProps);
    if (!complete) {
        return std::nullopt;  // the library stays loaded: its sound server thread may not be safe to unload
    }
    return canberra;
}

}  // namespace

const CanberraLibrary* LoadCanberraLibrary()
{
    // The static is initialised once, even with several threads calling; a failed load is
    // remembered as well, so later calls return null without trying again.
    static const std::optional<CanberraLibrary> canberra = Open();
    return canberra ? &*canberra : nullptr;
}

}  // namespace quinzola
