#include "app/exit_routines.h"
#include "app/program.h"

#include <csignal>

// The one argument read is "--history", which shows the practice record alone; the rest is ignored.
int main(int argc, char** argv)
{
    // A closed pipe on stdout or stderr (a reader that has gone) makes writes fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const bool historyAlone = app::wantsHistoryAlone(argc, argv);
    // Made before the program and gone after it: the program adds to it and runs it at its orderly
    // shutdown, and a fatal error empties it.
    app::ExitRoutines exitRoutines;
    app::Program program(exitRoutines);
    if (historyAlone)
        program.historyMain();
    else
        program.programMain();
    return program.shutdown();
}
