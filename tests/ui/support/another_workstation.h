#pragma once
// Runs a change in a second process, as another workstation on the same data
// folder would, and waits for it. The change uses the core only.
//
//     QVERIFY(inAnotherProcess([&] { return bool(book.saveNew(line, key, wait)); }));

#include <sys/wait.h>
#include <unistd.h>

namespace solvendix::ui::testing {

template <class Change>
bool inAnotherProcess(Change&& change) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(change() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace solvendix::ui::testing
