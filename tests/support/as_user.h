// Running part of a test as another user in a forked child: root, which CI runs as, ignores permission
// bits, so what a player sees is only seen after dropping to an ordinary user.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace quinzola::testing {

struct Identity {
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;  // supplementary groups
};

// Users with no name on any system, so no test touches a real account's files.
inline const Identity Root{0, 0, {}};
inline const Identity Owner{4242, 4242, {4300}};   // owns the shared files
inline const Identity Member{4243, 4243, {4300}};  // shares their group
inline const Identity Stranger{4244, 4244, {}};    // neither
constexpr gid_t SharedGroup = 4300;

// True when the test can change users (it runs as root).
bool CanChangeUser();

// Runs body in a forked child as who; the child's exit code is body's result, 127 if it could not drop.
int RunAs(const Identity& who, const std::function<int()>& body);

}  // namespace quinzola::testing
