#include "app/platform_shell.h"
#include "app/program.h"

#include <csignal>

// The one argument read is "--history", which shows the practice record alone; the rest is ignored.
int main(int argc, char** argv)
{
    // A closed pipe on stdout or stderr (a reader that has gone) makes writes fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const bool historyAlone = app::wantsHistoryAlone(argc, argv);
    app::PlatformShell shell;
    app::Program program(shell);
    if (historyAlone)
        program.historyMain();
    else
        program.programMain();
    return shell.shutdown();
}
