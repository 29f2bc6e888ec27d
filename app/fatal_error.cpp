// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/fatal_error.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "app/diagnostic_line.h"
#include "app/exit_routines.h"

namespace app {

namespace {

std::atomic<bool> g_reporting {false};
std::atomic<ExitRoutines*> g_exitRoutines {nullptr};

// "zorvane: fatal error: <message>", written without allocating, as memory may be what ran out.
void sayFatal(const std::string& message) { writeDiagnosticLine("fatal error: ", message); }

// Taken out first: two failures at once (the writer thread's and the window's) empty it once.
void dropExitRoutines()
{
    if (ExitRoutines* routines = g_exitRoutines.exchange(nullptr))
        routines->clear();
}

// A box needs the application object and its thread, and is shown once: a failure while it is up
// (or while it is being made) ends the program with the line on stderr alone.
bool canShowBox()
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application != nullptr && QThread::currentThread() == application->thread() && !g_reporting.exchange(true);
}

// The box is made by Qt, fontconfig and the X libraries, which do not all survive an allocation that
// fails (they read through the null pointer). The line on stderr is out before the box is made; a crash
// while the box is made or shown ends the process as the fatal error would, not with the signal.
void endOnCrashWhileBoxIsUp()
{
    struct sigaction action { };
    action.sa_handler = [](int) { std::_Exit(-1); };
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        ::sigaction(signal, &action, nullptr);
}

constexpr const char* kMemoryExhausted = "memory exhausted";

std::string describe(const std::exception_ptr& failure)
{
    if (!failure)
        return "unexpected failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return kMemoryExhausted;
    } catch (const std::exception& exception) {
        return std::string("unexpected failure: ") + exception.what();
    } catch (...) {
        return "unexpected failure";
    }
}

} // namespace

void dropOnFatalError(ExitRoutines* routines) { g_exitRoutines.store(routines); }

void fatalError(const std::string& message)
{
    sayFatal(message);
    if (canShowBox()) {
        endOnCrashWhileBoxIsUp();
        try {
            // In a translated language, what happened in the player's words with the line of stderr below
            // it; in the program's own language the box shows the line alone, as it always has.
            const char* const lead = QT_TRANSLATE_NOOP("FatalError", "Zorvane 出了无法继续的错误，只能结束。");
            const QString translatedLead = QCoreApplication::translate("FatalError", lead);
            const QString line = QString::fromStdString(message);
            const bool translated = translatedLead != QString::fromUtf8(lead);
            QMessageBox box(
                QMessageBox::Critical, QStringLiteral("Zorvane"), translated ? translatedLead : line, QMessageBox::Ok);
            if (translated)
                box.setInformativeText(line);
            box.exec();
        } catch (...) { // NOLINT(bugprone-empty-catch)
            // Too little left even for the box: the line above has said it.
        }
    }
    dropExitRoutines();
    // Ends at once: no exit routine, no static destructor. The system takes back the memory,
    // the mapped libraries and the windows of the process.
    std::fflush(nullptr);
    std::_Exit(-1);
}

void fatalErrorOnConsole(const std::string& message)
{
    sayFatal(message);
    dropExitRoutines();
    std::fflush(nullptr);
    std::_Exit(-1);
}

void fatalErrorFromException(const std::exception_ptr& failure)
{
    const std::string message = describe(failure);
    // Out of memory, a box would need more of it: the line alone.
    if (message == kMemoryExhausted)
        fatalErrorOnConsole(message);
    fatalError(message);
}

void routeTerminateToFatalError()
{
    std::set_terminate([] { fatalErrorFromException(std::current_exception()); });
}

} // namespace app
