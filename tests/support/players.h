// Players for fixtures, made as the player dialog makes them.
#pragma once

#include <initializer_list>

#include "profile_store.h"
#include "temp_dir.h"

namespace quinzola::testing {

// A new, empty profiles.ini where location puts it, then the players in this order.
inline void AddPlayers(const ProfileLocation& location, std::initializer_list<const char*> names)
{
    WriteBytes(location.CreatePath(), "");
    for (const char* name : names) {
        CreateProfile(location.Find(), name);
    }
}

}  // namespace quinzola::testing
