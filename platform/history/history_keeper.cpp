// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/history/history_keeper.h"

#include <atomic>
#include <new>
#include <utility>

#include "platform/history/internal/history_keeper_core.h"

namespace platform {

namespace {
std::atomic<int> g_threadsLeft {0};
} // namespace

HistoryKeeper::HistoryKeeper(std::filesystem::path file, HistoryStore::Report report, Role role, int busyTimeoutMs,
    std::chrono::milliseconds retryInterval, Opening opening)
    : m_core(std::make_shared<Core>(std::move(file), std::move(report), role, busyTimeoutMs, retryInterval, opening))
    , m_thread([core = m_core] { core->run(); })
{ }

HistoryKeeper::~HistoryKeeper() { close(kCloseLimit); }

void HistoryKeeper::begin() { m_core->begin(); }

void HistoryKeeper::write(game::RoundRecord round) { m_core->write(std::move(round)); }

void HistoryKeeper::requestSnapshot(const Answer& answer) { m_core->requestSnapshot(answer); }

void HistoryKeeper::requestExport(std::filesystem::path path, ExportDone done)
{
    m_core->requestExport(std::move(path), std::move(done));
}

void HistoryKeeper::flush() { m_core->flush(); }

std::size_t HistoryKeeper::waiting() const { return m_core->waiting(); }

std::size_t HistoryKeeper::close(std::chrono::milliseconds limit)
{
    if (m_closed)
        return m_unkept;
    m_closed = true;
    if (m_core->end(limit)) {
        m_thread.join();
    } else {
        m_thread.detach();
        ++g_threadsLeft;
    }
    m_unkept = m_core->tellUnkept();
    return m_unkept;
}

int HistoryKeeper::threadsLeftRunning() { return g_threadsLeft; }

void HistoryKeeper::Core::begin()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_phase == Phase::AwaitingBegin)
            m_phase = Phase::Begun;
    }
    m_wake.notify_one();
}

void HistoryKeeper::Core::write(game::RoundRecord round)
{
    {
        const std::lock_guard lock(m_mutex);
        if (closing() || m_newer)
            return; // a newer program's history: the round is not recorded
        m_waiting.push_back(std::move(round));
        m_newRound = true;
    }
    m_wake.notify_one();
}

void HistoryKeeper::Core::requestSnapshot(const Answer& answer)
{
    std::optional<game::HistorySnapshot> busy;
    {
        const std::lock_guard lock(m_mutex);
        if (closing())
            return;
        const bool busyNow = m_waitingForLock;
        m_requests.emplace_back(SnapshotRequest {answer, busyNow});
        if (busyNow)
            busy = lastSnapshotBusy();
    }
    m_wake.notify_one();
    if (busy)
        answer(std::move(*busy));
}

void HistoryKeeper::Core::requestExport(std::filesystem::path path, ExportDone done)
{
    {
        const std::lock_guard lock(m_mutex);
        if (closing())
            return;
        m_requests.emplace_back(ExportRequest {std::move(path), std::move(done)});
    }
    m_wake.notify_one();
}

void HistoryKeeper::Core::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock,
        [this] { return m_phase == Phase::Finished || (m_phase == Phase::Idle && !m_newRound && m_requests.empty()); });
}

std::size_t HistoryKeeper::Core::waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

bool HistoryKeeper::Core::end(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    m_closing = Closing::LastTry;
    m_wake.notify_one();
    // Without a round waiting there is nothing to wait for: the thread gives up whatever it does (the
    // start-up's check of a large file, say) at once.
    const auto finished = [this] { return m_phase == Phase::Finished; };
    if (m_waiting.empty() || !m_idle.wait_for(lock, limit, finished))
        m_closing = Closing::GivenUp;
    return m_idle.wait_for(lock, kGiveUpGrace, finished);
}

std::size_t HistoryKeeper::Core::tellUnkept()
{
    std::size_t unkept = 0;
    std::string reason;
    {
        const std::lock_guard lock(m_mutex);
        unkept = m_waiting.size();
        reason = m_phase == Phase::Finished
            ? m_reason.value_or("the history did not answer within the time closing gives it")
            : "the history's file did not answer";
    }
    if (unkept > 0) {
        m_report("practice history " + m_file.string() + ": " + std::to_string(unkept)
            + (unkept == 1 ? " round was" : " rounds were") + " not kept (" + reason + ")");
    }
    return unkept;
}

void HistoryKeeper::Core::run()
{
    {
        // A round or a request begins the keeper too; a close before either leaves the file unopened.
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] {
            return m_phase != Phase::AwaitingBegin || closing() || !m_waiting.empty() || !m_requests.empty();
        });
        if (closing() && m_waiting.empty()) {
            m_phase = Phase::Finished;
            m_idle.notify_all();
            return;
        }
        m_phase = Phase::Begun;
    }
    if (m_role == Role::Recorder) {
        HistoryStore::Opened opened = openStore(HistoryStore::Access::StartUp);
        if (opened)
            m_store = std::move(opened).value();
        else
            failed(opened.error());
    }
    std::unique_lock lock(m_mutex);
    m_phase = Phase::Idle;
    m_idle.notify_all();
    for (;;) {
        // A read that another program's lock kept from the file is tried again a moment later.
        // So are the rounds a failure left waiting, until they are written.
        const auto due = [this] { return closing() || m_newRound || m_requests.size() > (m_retrying ? 1U : 0U); };
        const bool retryWrites = !m_waiting.empty();
        bool retryDue = false;
        if (m_retrying || retryWrites)
            retryDue = !m_wake.wait_for(lock, m_retryInterval, due);
        else
            m_wake.wait(lock, due);
        m_phase = Phase::Working;
        if (m_newRound || (retryWrites && retryDue) || (closing() && !m_waiting.empty())) {
            m_newRound = false;
            lock.unlock();
            outOfMemoryIsPassing([this] { writeWaiting(); });
            lock.lock();
        }
        if (closing())
            break;
        if (!m_requests.empty()) {
            Request request = m_requests.front();
            bool done = true;
            lock.unlock();
            outOfMemoryIsPassing([&] { done = serve(request); });
            lock.lock();
            m_retrying = !done;
            if (done)
                m_requests.pop_front();
        }
        m_waitingForLock = false;
        m_phase = Phase::Idle;
        m_idle.notify_all();
    }
    lock.unlock();
    m_store.reset(); // the last connection's closing may checkpoint: nobody waits on the mutex meanwhile
    lock.lock();
    m_phase = Phase::Finished;
    m_idle.notify_all();
}

// Memory that runs out on this thread costs the task at hand, not the program: the rounds stay waiting
// (they leave the list only once written), and a request goes unanswered.
void HistoryKeeper::Core::outOfMemoryIsPassing(const std::function<void()>& task)
{
    try {
        task();
    } catch (const std::bad_alloc&) {
        failed({HistoryFault::Transient, "out of memory", 0});
    }
}

HistoryStore::Opened HistoryKeeper::Core::openStore(HistoryStore::Access access)
{
    return HistoryStore::open(
        m_file, access, m_report, {m_busyTimeoutMs, [this] { waitBegan(); }, [this] { return givenUp(); }});
}

} // namespace platform
