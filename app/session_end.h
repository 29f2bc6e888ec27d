// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

#include "binary/unique_fd.h"

class QSocketNotifier;

namespace app {

// The ways the player's session ends without the window being closed.
//
// - SIGTERM, SIGHUP (a logout, a shutdown, a terminal closed) and SIGINT (Ctrl+C) end the message loop as
//   closing the window does: the round in play ends as at Stop, the orderly shutdown follows and the exit
//   code is a closing's, 0. The handler only writes a byte into a pipe; the loop reads it. Until the
//   object goes (in the shutdown, once the history is kept), a signal that comes after the loop has ended
//   changes nothing.
// - The X server or the Wayland compositor going away: Qt says so in a warning and then ends the process
//   by itself (exit code 1, or 255 on some Wayland paths), so no loop and no shutdown follow. The work given to
//   onDisplayLost (the round in play and the waiting rounds into the history) runs once, on the thread
//   that sees the loss, before Qt ends the process; another thread that sees it meanwhile waits for it.
class SessionEnd {
public:
    // Needs the application object. Only one at a time.
    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // What must be done before a lost display ends the process; none to forget it.
    static void onDisplayLost(std::function<void()> work);

private:
    // The self-pipe: the signal handler writes a byte into the write end, the loop reads the read end.
    // Both close only once the handler is gone.
    binary::UniqueFd m_readEnd;
    binary::UniqueFd m_writeEnd;
    std::unique_ptr<QSocketNotifier> m_notifier; // watches the read end
};

} // namespace app
