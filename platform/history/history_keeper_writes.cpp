// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The keeper's writes: the waiting rounds into the file, and what the player is told while they cannot go.
#include "platform/history/internal/history_keeper_core.h"

#include <string>
#include <utility>

namespace platform {

// The waiting rounds, oldest first, until one fails: that one and the rest wait for the next try. After a
// failure the connection is closed, so the next try starts afresh (a file that became writable again, a
// directory made anew).
void HistoryKeeper::Core::writeWaiting()
{
    if (!m_store) {
        HistoryStore::Opened opened = openStore(HistoryStore::Access::Write);
        if (!opened) {
            failed(opened.error());
            return;
        }
        m_store = std::move(opened).value();
    }
    std::size_t written = 0;
    for (;;) {
        game::RoundRecord round;
        {
            const std::lock_guard lock(m_mutex);
            if (m_waiting.empty())
                break;
            round = m_waiting.front();
        }
        if (const auto appended = m_store->append(round); !appended) {
            m_store.reset();
            failed(appended.error());
            return;
        }
        const std::lock_guard lock(m_mutex);
        m_waiting.pop_front();
        ++written;
    }
    if (written > 0) {
        const std::lock_guard lock(m_mutex);
        m_reason.reset();
    }
    if (m_failureSaid && written > 0) {
        m_report("practice history " + m_file.string() + " is written again: " + std::to_string(written)
            + (written == 1 ? " waiting round kept" : " waiting rounds kept"));
        m_failureSaid = false;
        m_lastError.reset();
    }
}

// One line when the rounds begin to wait, and one more only if the failure turns into damage.
void HistoryKeeper::Core::failed(const HistoryError& error)
{
    if (givenUp())
        return; // the failure is the give-up itself: the reason the rounds waited stays the one to tell
    if (error.fault == HistoryFault::Newer) {
        {
            const std::lock_guard lock(m_mutex);
            m_newer = true;
            m_waiting.clear();
        }
        if (!std::exchange(m_newerSaid, true))
            m_report("practice history " + m_file.string() + " has " + error.message
                + ": it is left as it is, and the rounds of this session are not recorded");
        return;
    }
    m_lastError = error;
    {
        const std::lock_guard lock(m_mutex);
        m_reason = error.message;
    }
    if (m_failureSaid && (m_saidFault == error.fault || error.fault == HistoryFault::Transient))
        return;
    m_failureSaid = true;
    m_saidFault = error.fault;
    if (error.fault == HistoryFault::Damage)
        m_report("practice history " + m_file.string() + " is damaged (" + error.message
            + "): the rounds wait in memory; the next start checks the file and moves it aside if it is");
    else
        m_report("practice history " + m_file.string() + " cannot be written now (" + error.message
            + "): the rounds wait in memory and are written as soon as it can be");
}

} // namespace platform
