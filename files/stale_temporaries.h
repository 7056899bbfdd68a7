// The clean-up of the temporary files that killed saves left beside their target.
#pragma once

#include <string>

namespace quinzola {

// Removes temporary files of target's pattern whose writer is gone. Only to be called while holding the
// lock on the current target: every live writer makes its temporary file under that lock.
void RemoveStaleTemporaries(const std::string& target);

}  // namespace quinzola
