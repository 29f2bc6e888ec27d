// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <string>

namespace app {

class ExitRoutines;

// The exit routines a fatal error empties before the process ends, so that none of them runs. The
// platform shell names the program's list once, before anything can fail, and takes it back (nullptr)
// before the list goes; while none is named there is nothing to empty.
void dropOnFatalError(ExitRoutines* routines);

// Ends the program after a failure it cannot go on from: shows a message box naming the error (and
// prints it to stderr), waits for it to be dismissed, drops the exit routines without running them,
// releases what the platform holds and ends the process with exit code -1. Where no window can be
// shown (no application object, another thread, a second failure while the box is up) the line on
// stderr is all; a crash while the box is made or shown ends the process with -1 as well.
[[noreturn]] void fatalError(const std::string& message);

// The same for a failure that cannot be shown in a window at all: one line on stderr, exit code -1.
[[noreturn]] void fatalErrorOnConsole(const std::string& message);

// The fatal error for an exception nothing caught: "memory exhausted" for std::bad_alloc, on stderr
// alone (a box needs memory too), otherwise what the exception says.
[[noreturn]] void fatalErrorFromException(const std::exception_ptr& failure);

// From now on an exception that escapes everything, or any other call of std::terminate, is a fatal
// error rather than an abort.
void routeTerminateToFatalError();

} // namespace app
