#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "game/round_record.h"
#include "platform/history_store.h"

namespace platform {

// Writes finished rounds into the practice history on a thread of its own, so neither the tick nor the
// painting ever waits for the disk, nor for another instance holding the database (a lock may take up to
// the busy timeout to clear). The history is opened (and, if damaged, moved aside and made afresh) on that
// thread as well, right at construction. Every failure is one line to report, never more than one per
// round; the game goes on.
class HistoryWriter {
public:
    HistoryWriter(std::filesystem::path file, HistoryStore::Report report);
    // Writes whatever is still queued, then ends the thread.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    // Queues the round and returns at once.
    void write(game::RoundRecord round);
    // Waits until the history is open and every round queued so far is written or given up.
    void flush();

private:
    void run();

    std::filesystem::path m_file;
    HistoryStore::Report m_report;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<game::RoundRecord> m_queue;
    bool m_opened = false;
    bool m_busy = false;
    bool m_ending = false;
    std::thread m_thread; // last: it starts once everything above exists
};

} // namespace platform
