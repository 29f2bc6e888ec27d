// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "platform/history/history_keeper.h"

namespace platform {

// Everything the keeper's thread works on. The thread holds it too, so one left behind by close() (held
// in open() or read() by a file that never answers) never works on freed memory.
class HistoryKeeper::Core {
public:
    Core(std::filesystem::path file, HistoryStore::Report report, Role role, int busyTimeoutMs,
        std::chrono::milliseconds retryInterval, Opening opening)
        : m_file(std::move(file))
        , m_report(std::move(report))
        , m_role(role)
        , m_busyTimeoutMs(busyTimeoutMs)
        , m_retryInterval(retryInterval)
        , m_phase(opening == Opening::AtOnce ? Phase::Begun : Phase::AwaitingBegin)
    { }

    void run();
    void begin();
    void write(game::RoundRecord round);
    void requestSnapshot(const Answer& answer);
    void requestExport(std::filesystem::path path, ExportDone done);
    void flush();
    [[nodiscard]] std::size_t waiting() const;
    // Whether the thread ended within limit (and the grace after the give-up).
    [[nodiscard]] bool end(std::chrono::milliseconds limit);
    // The rounds not kept, said in one line with the reason when there are any.
    std::size_t tellUnkept();

private:
    // A read for the practice record, answered at once with what was read last while a lock holds the
    // file (answeredBusy), and again once the read gets through.
    struct SnapshotRequest {
        Answer answer;
        bool answeredBusy = false;
    };
    struct ExportRequest {
        std::filesystem::path path;
        ExportDone done;
    };
    using Request = std::variant<SnapshotRequest, ExportRequest>;

    void outOfMemoryIsPassing(const std::function<void()>& task);
    void writeWaiting();
    // Whether the request is done; not while another program's lock keeps a read from the file.
    [[nodiscard]] bool serve(Request& request);
    [[nodiscard]] std::optional<game::HistorySnapshot> readSnapshot();
    [[nodiscard]] std::optional<std::string> exportTo(const std::filesystem::path& path);
    [[nodiscard]] HistoryStore::Opened openStore(HistoryStore::Access access);
    // Reads through the keeper's connection or, without one, a read-only one opened for the read: never
    // moving, rebuilding or writing the file. Where there is no history yet, the answer is absent.
    template<typename Value>
    [[nodiscard]] binary::Result<Value, HistoryError> readThrough(
        const std::function<binary::Result<Value, HistoryError>(HistoryStore&)>& read,
        binary::Result<Value, HistoryError> absent);
    void failed(const HistoryError& error);
    void waitBegan();
    [[nodiscard]] game::HistorySnapshot lastSnapshotBusy() const; // m_mutex held

    const std::filesystem::path m_file;
    const HistoryStore::Report m_report;
    const Role m_role;
    const int m_busyTimeoutMs;
    const std::chrono::milliseconds m_retryInterval;
    std::atomic<bool> m_waitingForLock {false};

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<game::RoundRecord> m_waiting;
    std::deque<Request> m_requests;
    std::optional<game::HistorySnapshot> m_lastRead; // from the file, without the waiting rounds
    // The thread's life: each phase follows the one before; closing may come in any of them.
    enum class Phase {
        AwaitingBegin, // Opening::WhenBegun: nothing is opened before begin(), a round or a request
        Begun, // the history is being opened
        Idle, // opened (or found unopenable): waiting for work
        Working, // writing rounds or serving a request, without the mutex
        Finished, // the thread's work is over; only the last connection's closing may remain
    };
    Phase m_phase;
    // How far closing has come. Set with m_mutex held; the store's waits and the reads look at it without.
    enum class Closing : std::uint8_t {
        No,
        LastTry, // no new round or request is taken; the waiting rounds get one more try within the limit
        GivenUp, // every wait for a lock and every statement ends at once, and nobody is answered any more
    };
    std::atomic<Closing> m_closing {Closing::No};
    [[nodiscard]] bool closing() const { return m_closing != Closing::No; }
    [[nodiscard]] bool givenUp() const { return m_closing == Closing::GivenUp; }
    bool m_newRound = false;
    bool m_newer = false; // the file is a newer program's: rounds are not recorded
    bool m_retrying = false; // the first request is a read that a lock held up
    std::optional<std::string> m_reason; // why the rounds wait, as the thread said it last

    // The thread's own.
    std::unique_ptr<HistoryStore> m_store;
    std::optional<HistoryError> m_lastError;
    bool m_failureSaid = false;
    bool m_newerSaid = false;
    HistoryFault m_saidFault = HistoryFault::Transient;
};

} // namespace platform
