#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/practice_summary.h"
#include "game/round_record.h"
#include "platform/history_store.h"

namespace platform {

// Keeps the player's rounds in the practice history, on a thread of its own: it writes each finished
// round, holds in memory the rounds it cannot write yet, and answers the practice record's reads, so
// neither the tick, the painting nor the practice record ever waits for the disk or for another
// program's lock.
//
// - The history is opened on that thread right at construction: the only opening that may move a
//   damaged file aside (HistoryStore::Access::StartUp).
// - A round that cannot be written (a lock, a read-only file, a full disk, ...) waits in memory; the
//   rounds waiting are tried again, in order, at the end of each later round. The first failure is one
//   line to report, and so is the recovery.
// - Reads go through the same connection (or, without one, a read-only one): never moving, rebuilding or
//   writing the file. While the thread waits for a lock, a request is answered at once with what was
//   read last, marked busy, and again once the read is done; a read the lock held up is tried again
//   every kRetryInterval until it gets through.
// - A newer program's history (a later schema version) is left as it is: the rounds are not recorded, one
//   line says so, and the practice record shows nothing of it.
// - close() gives the waiting rounds at most a limit of time, then says how many were not kept.
class HistoryKeeper {
public:
    enum class Access {
        ReadWrite, // the game: writes rounds and reads for the practice record
        ReadOnly, // the practice record alone: reads only, makes nothing where there is no history
    };
    static constexpr std::chrono::milliseconds kCloseLimit {1000};
    static constexpr std::chrono::milliseconds kRetryInterval {1000};

    // Called on the keeper's thread, or on the caller's for an answer given at once.
    using Answer = std::function<void(game::HistorySnapshot)>;
    // The reason an export failed, or none.
    using ExportDone = std::function<void(std::optional<std::string>)>;

    HistoryKeeper(std::filesystem::path file, HistoryStore::Report report, Access access = Access::ReadWrite,
        int busyTimeoutMs = HistoryStore::kBusyTimeoutMs, std::chrono::milliseconds retryInterval = kRetryInterval);
    // close(kCloseLimit), unless closed already.
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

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
    // Gives the waiting rounds one more try within limit, ends the thread and returns how many rounds were
    // not kept; when some were not, report hears one line saying how many.
    std::size_t close(std::chrono::milliseconds limit = kCloseLimit);

private:
    struct Request {
        Answer answer;
        std::filesystem::path exportPath;
        ExportDone exportDone;
        bool answeredBusy = false;
    };

    void run();
    void outOfMemoryIsPassing(const std::function<void()>& task);
    void writeWaiting();
    // Whether the request is done; not while another program's lock keeps a read from the file.
    [[nodiscard]] bool serve(Request& request);
    [[nodiscard]] std::optional<game::HistorySnapshot> readSnapshot();
    [[nodiscard]] std::optional<std::string> exportTo(const std::filesystem::path& path);
    [[nodiscard]] HistoryStore::Opened openStore(HistoryStore::Access access);
    void failed(const HistoryError& error);
    void waitBegan();
    [[nodiscard]] game::HistorySnapshot lastSnapshotBusy() const; // m_mutex held

    const std::filesystem::path m_file;
    const HistoryStore::Report m_report;
    const Access m_access;
    const int m_busyTimeoutMs;
    const std::chrono::milliseconds m_retryInterval;
    std::atomic<bool> m_giveUp {false};
    std::atomic<bool> m_waitingForLock {false};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<game::RoundRecord> m_waiting;
    std::deque<Request> m_requests;
    std::optional<game::HistorySnapshot> m_lastRead; // from the file, without the waiting rounds
    bool m_newRound = false;
    bool m_newer = false; // the file is a newer program's: rounds are not recorded
    bool m_retrying = false; // the first request is a read that a lock held up
    bool m_opened = false;
    bool m_working = false;
    bool m_ending = false;
    bool m_finished = false;
    bool m_closed = false;
    std::size_t m_unkept = 0;

    // The thread's own.
    std::unique_ptr<HistoryStore> m_store;
    std::optional<HistoryError> m_lastError;
    bool m_failureSaid = false;
    bool m_newerSaid = false;
    HistoryFault m_saidFault = HistoryFault::Transient;

    std::thread m_thread; // last: it starts once everything above exists
};

} // namespace platform
