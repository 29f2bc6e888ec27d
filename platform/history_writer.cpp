#include "platform/history_writer.h"

#include <utility>

namespace platform {

HistoryWriter::HistoryWriter(std::filesystem::path file, HistoryStore::Report report)
    : m_file(std::move(file))
    , m_report(std::move(report))
    , m_thread([this] { run(); })
{ }

HistoryWriter::~HistoryWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void HistoryWriter::write(game::RoundRecord round)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(round));
    }
    m_wake.notify_one();
}

void HistoryWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_opened && m_queue.empty() && !m_busy; });
}

void HistoryWriter::run()
{
    // Without a store (it could not be opened, which was reported) rounds are dropped unsaid.
    const std::unique_ptr<HistoryStore> store = HistoryStore::open(m_file, m_report);
    std::unique_lock lock(m_mutex);
    m_opened = true;
    m_idle.notify_all();
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || !m_queue.empty(); });
        if (m_queue.empty())
            return; // ending, with nothing left to write
        game::RoundRecord round = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        if (store) {
            if (const auto error = store->append(round))
                m_report("a round was not recorded in the practice history " + m_file.string() + ": " + *error);
        }
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

} // namespace platform
