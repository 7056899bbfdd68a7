// Taking a function from a library loaded at run time (the sound libraries, which the player dialog does
// not carry).
#pragma once

#include <dlfcn.h>

namespace quinzola {

// Sets function to the library's symbol of that name; false when the library has none.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace quinzola
