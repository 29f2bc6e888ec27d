// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session_end.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>

namespace app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The number of the self-pipe's write end, which SessionEnd owns: a plain copy for the signal handler,
// set before the handler is installed and cleared only after the default is back, so the handler
// never writes into a descriptor that is closed or given to another file meanwhile.
int g_signalPipe = -1;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    (void)!::write(g_signalPipe, &byte, 1);
    errno = saved;
}

std::mutex g_displayLostMutex;
std::recursive_mutex g_displayLostRunning;
std::function<void()> g_displayLost;
QtMessageHandler g_previousHandler = nullptr;

// The warnings with which Qt's X11 and Wayland platforms announce that they end the process.
bool saysDisplayLost(const QString& text)
{
    return text.startsWith(QLatin1String("The X11 connection broke"))
        || text.startsWith(QLatin1String("The Wayland connection broke"))
        || text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && saysDisplayLost(text)) {
        // Under Wayland two threads (the GUI's and the event reader's) can see the loss at once, and each
        // ends the process right after its warning: the second waits here until the first has done the
        // work. Recursive, for a warning the work itself might cause.
        const std::lock_guard running(g_displayLostRunning);
        std::function<void()> work;
        {
            const std::lock_guard lock(g_displayLostMutex);
            work = std::exchange(g_displayLost, {});
        }
        if (work)
            work();
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

SessionEnd::SessionEnd()
{
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default: they end the program as before
    m_readEnd.reset(ends[0]);
    m_writeEnd.reset(ends[1]);
    g_signalPipe = m_writeEnd.get();
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd.get(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [fd = m_readEnd.get()] {
        char bytes[16];
        while (::read(fd, bytes, sizeof bytes) > 0) { }
        QCoreApplication::exit(0);
    });
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        sigaction(signal, &action, nullptr);
    g_previousHandler = qInstallMessageHandler(watchMessages);
}

SessionEnd::~SessionEnd()
{
    if (!m_notifier)
        return;
    // Gone once the shutdown has kept the history (until then a signal only writes into the pipe, which
    // nobody reads any more): the signals end the program as they would without us.
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    m_notifier.reset();
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        sigaction(signal, &action, nullptr);
    g_signalPipe = -1;
    m_writeEnd.reset();
    m_readEnd.reset();
    onDisplayLost({});
}

void SessionEnd::onDisplayLost(std::function<void()> work)
{
    const std::lock_guard lock(g_displayLostMutex);
    g_displayLost = std::move(work);
}

} // namespace app
