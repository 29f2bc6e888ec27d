// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

#include <QPointer>

class QApplication;
class QWidget;

namespace app {

class ExitRoutines;
class SessionEnd;
class SkinEngine;

// The window framework's side of the program's life: initialising, loading the start-up window, the
// message loop with its quit rule, and the platform's last part of the orderly shutdown.
class PlatformShell {
public:
    // Initialises: from here on a fatal error empties exitRoutines (which must outlive the shell), and
    // an exception that escapes a handler is one; the current directory becomes the directory of the
    // program's own file, then the application object, fonts and icon are set up. The command line is
    // not read. A display that cannot be opened is a fatal error (one line on stderr, exit code -1).
    explicit PlatformShell(ExitRoutines& exitRoutines);
    ~PlatformShell();
    PlatformShell(const PlatformShell&) = delete;
    PlatformShell& operator=(const PlatformShell&) = delete;

    // Runs created on the window while it is still hidden, then shows it centred unless it is gone.
    // The main window, or the practice record when that is shown alone. The caller owns the window.
    void loadStartupWindow(QWidget& window, const std::function<void()>& created);
    // Runs the loop until the window has been closed; returns at once if no window is alive.
    void runMessageLoop();
    // The platform's part of the orderly shutdown, once the program's exit routines have run and its
    // windows are gone: the handling of signals (their defaults from here on), the application object, then the
    // libraries loaded for the program (the skin engine). Returns the quit code.
    int shutdown();

    // Keeps the skin engine's library loaded until the shutdown, which unloads it once nothing made
    // by it can still run (after the windows and the application object are gone).
    void holdSkinEngine(std::unique_ptr<SkinEngine> engine);

private:
    // Declared in the reverse of the order they go: the skin engine's library after the application
    // object, whose windows it may have drawn.
    std::unique_ptr<SkinEngine> m_skinEngine;
    std::unique_ptr<QApplication> m_application;
    // Signals and a lost display: from the application object's making until the shutdown.
    std::unique_ptr<SessionEnd> m_sessionEnd;
    QPointer<QWidget> m_window;
    bool m_loopEntered = false;
    int m_quitCode = 0;
};

} // namespace app
