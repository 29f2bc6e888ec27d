#include "app/platform_shell.h"
#include "app/program.h"

#include <csignal>

int main()
{
    // A closed pipe on stdout or stderr (a reader that has gone) makes writes fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    app::PlatformShell shell;
    app::Program program(shell);
    program.programMain();
    return shell.shutdown();
}
