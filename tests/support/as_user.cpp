// Forked children that drop to another user.
#include "as_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quinzola::testing {

// Runs a callable in a forked child under another user's ids and hands its result back through the
// exit code.
bool CanChangeUser() { return ::geteuid() == 0; }

int RunAs(const Identity& who, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The uid goes last: once it is no longer 0, the process may not change its groups or gid.
        if (::setgroups(who.groups.size(), who.groups.data()) != 0 || ::setresgid(who.gid, who.gid, who.gid) != 0 ||
            ::setresuid(who.uid, who.uid, who.uid) != 0) {
            ::_exit(127);
        }
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    // An exit code keeps only the low 8 bits, so body should return 0 to 255.
    return WEXITSTATUS(status);
}

}  // namespace quinzola::testing
