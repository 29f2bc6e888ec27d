// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: from starting the program until the stage's border is on the screen.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QRect>

#include "game_window.h"
#include "probe_clock.h"
#include "probe_failure.h"
#include "probes.h"
#include "screen_grabber.h"

namespace screen_probe {

int startup(Display* display, const char* program)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("QT_QPA_PLATFORM"); // ours is offscreen; the program shows on the X server
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<Window> window;
    std::optional<double> shownMs;
    std::unique_ptr<Grabber> grabber;
    QRect rect;
    while (msSince(start) < 20'000 && !shownMs) {
        if (!window) {
            window = findWindow(display, "Zorvane");
            if (window) {
                rect = windowRect(display, *window);
                grabber = std::make_unique<Grabber>(display, rect.width(), rect.height());
            }
        }
        if (grabber && findStage(grabber->grab(rect.x(), rect.y())))
            shownMs = msSince(start);
        else
            sleepMs(0.5);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            die("the program ended before its window showed");
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!shownMs)
        die("no stage on the screen within 20 s");
    std::printf("startup_ms %.1f\n", *shownMs);
    return 0;
}

} // namespace screen_probe
