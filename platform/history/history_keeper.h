// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "game/practice_summary.h"
#include "game/round_record.h"
#include "platform/history/history_store.h"

namespace platform {

// Keeps the player's rounds in the practice history, on a thread of its own: it writes each finished
// round, holds in memory the rounds it cannot write yet, and answers the practice record's reads, so
// neither the tick, the painting nor the practice record ever waits for the disk or for another
// program's lock.
//
// - The history is opened on that thread right at construction, or, for Opening::WhenBegun, at begin() or
//   the first round or request, whichever comes first: the only opening that may move a damaged file aside
//   (HistoryStore::Access::StartUp).
// - A round that cannot be written (a lock, a read-only file, a full disk, ...) waits in memory; the
//   rounds waiting are tried again, in order, every retry interval and at the end of each later round,
//   until they are written. The first failure is one line to report, and so is the recovery.
// - Reads go through the same connection (or, without one, a read-only one): never moving, rebuilding or
//   writing the file. While the thread waits for a lock, a request is answered at once with what was
//   read last, marked busy, and again once the read is done; a read the lock held up is tried again
//   every kRetryInterval until it gets through.
// - A newer program's history (a later schema version) is left as it is: the rounds are not recorded, one
//   line says so, and the practice record shows nothing of it.
// - close() gives the waiting rounds at most a limit of time, then says how many were not kept and why;
//   it never waits for a thread held by a file that does not answer.
class HistoryKeeper {
public:
    // Who keeps the history (not how a connection opens the file: that is HistoryStore::Access).
    enum class Role {
        Recorder, // the game: writes rounds and reads for the practice record
        Reader, // the practice record alone: reads only, makes nothing where there is no history
    };
    enum class Opening {
        AtOnce,
        // Once begin() is called (or a round or a request comes first): the game's window begins it after
        // its first paint, so the start-up check of a large file never takes memory while the window's
        // fonts are loaded (fontconfig does not survive an allocation failing under a memory cap).
        WhenBegun,
    };
    static constexpr std::chrono::milliseconds kCloseLimit {1000};
    static constexpr std::chrono::milliseconds kRetryInterval {1000};
    // How long closing waits, past its limit, for the thread to end once told to give up.
    static constexpr std::chrono::milliseconds kGiveUpGrace {200};

    // Called on the keeper's thread, or on the caller's for an answer given at once.
    using Answer = std::function<void(game::HistorySnapshot)>;
    // The reason an export failed, or none.
    using ExportDone = std::function<void(std::optional<std::string>)>;

    HistoryKeeper(std::filesystem::path file, HistoryStore::Report report, Role role = Role::Recorder,
        int busyTimeoutMs = HistoryStore::kBusyTimeoutMs, std::chrono::milliseconds retryInterval = kRetryInterval,
        Opening opening = Opening::AtOnce);
    // close(kCloseLimit), unless closed already.
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    // Lets a keeper made with Opening::WhenBegun open the history; nothing otherwise.
    void begin();
    // Hands over a finished round and returns at once.
    void write(game::RoundRecord round);
    // Asks for the history as it is now, the waiting rounds included.
    void requestSnapshot(const Answer& answer);
    // Asks for every round, the waiting ones included, as CSV in the file at path.
    void requestExport(std::filesystem::path path, ExportDone done);
    // Waits until the history has been opened and every round and request handed over so far has been
    // tried and answered.
    void flush();
    // The rounds handed over and not written yet.
    [[nodiscard]] std::size_t waiting() const;
    // Gives the waiting rounds one more try within limit (none when no round waits), then tells the thread
    // to give up and waits kGiveUpGrace more for it; a thread that still has not ended (held in open() or
    // read() by a file that never answers) is left behind. Returns how many rounds were not kept; when some
    // were not, report hears one line saying how many and why.
    std::size_t close(std::chrono::milliseconds limit = kCloseLimit);

    // Keepers' threads left behind by close(): the process must then end without running the exit
    // handlers of the libraries under them (std::_Exit).
    [[nodiscard]] static int threadsLeftRunning();

private:
    class Core;
    std::shared_ptr<Core> m_core; // shared with the thread, so a thread left behind never outlives it
    std::thread m_thread;
    bool m_closed = false;
    std::size_t m_unkept = 0;
};

} // namespace platform
