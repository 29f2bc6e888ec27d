// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The keeper's reads: the practice record's snapshots and the export, through the keeper's connection
// or a read-only one.
#include "platform/history/internal/history_keeper_core.h"

#include <utility>
#include <vector>

#include "game/round_csv.h"
#include "platform/system/saved_file.h"

namespace platform {

// On the thread, inside a store's operation: the requests waiting behind it get what was read last.
void HistoryKeeper::Core::waitBegan()
{
    std::vector<std::pair<Answer, game::HistorySnapshot>> answers;
    {
        const std::lock_guard lock(m_mutex);
        m_waitingForLock = true;
        if (givenUp())
            return;
        for (Request& request : m_requests) {
            auto* read = std::get_if<SnapshotRequest>(&request);
            if (read != nullptr && !read->answeredBusy) {
                read->answeredBusy = true;
                answers.emplace_back(read->answer, lastSnapshotBusy());
            }
        }
    }
    for (auto& [answer, snapshot] : answers)
        answer(std::move(snapshot));
}

game::HistorySnapshot HistoryKeeper::Core::lastSnapshotBusy() const
{
    game::HistorySnapshot snapshot = m_lastRead.value_or(game::HistorySnapshot {});
    const std::vector<game::RoundRecord> waiting(m_waiting.begin(), m_waiting.end());
    game::addWaitingRounds(snapshot, waiting);
    snapshot.busy = true;
    return snapshot;
}

bool HistoryKeeper::Core::serve(Request& request)
{
    // Once closing gives up, whoever asked may be gone: nobody is answered any more.
    if (givenUp())
        return true;
    if (auto* exportRequest = std::get_if<ExportRequest>(&request)) {
        auto error = exportTo(exportRequest->path);
        if (!givenUp())
            exportRequest->done(std::move(error));
        return true;
    }
    const Answer& answer = std::get<SnapshotRequest>(request).answer;
    std::optional<game::HistorySnapshot> snapshot = readSnapshot();
    if (givenUp())
        return true;
    if (snapshot) {
        answer(std::move(*snapshot));
        return true;
    }
    // Held by another program: what was read last, once, and the read again later.
    bool first = false;
    std::optional<game::HistorySnapshot> busy;
    {
        const std::lock_guard lock(m_mutex);
        auto* front = m_requests.empty() ? nullptr : std::get_if<SnapshotRequest>(&m_requests.front());
        if (front != nullptr && !front->answeredBusy) {
            front->answeredBusy = true;
            first = true;
            busy = lastSnapshotBusy();
        }
    }
    if (first)
        answer(std::move(*busy));
    return false;
}

template<typename Value>
binary::Result<Value, HistoryError> HistoryKeeper::Core::readThrough(
    const std::function<binary::Result<Value, HistoryError>(HistoryStore&)>& read,
    binary::Result<Value, HistoryError> absent)
{
    if (m_store)
        return read(*m_store);
    HistoryStore::Opened opened = openStore(HistoryStore::Access::Read);
    if (!opened)
        return binary::Failure {opened.error()};
    if (!*opened)
        return absent;
    return read(**opened);
}

// None while another program's lock keeps the file from being read.
std::optional<game::HistorySnapshot> HistoryKeeper::Core::readSnapshot()
{
    bool newer = false;
    {
        const std::lock_guard lock(m_mutex);
        newer = m_newer;
    }
    if (newer) {
        game::HistorySnapshot snapshot;
        snapshot.newer = true; // not opened again: not even a reader's companion files appear beside it
        return snapshot;
    }
    HistoryStore::Snapshot read = readThrough<game::HistorySnapshot>(
        [](HistoryStore& store) { return store.snapshot(); }, game::HistorySnapshot {});
    if (!read && read.error().busy())
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    game::HistorySnapshot snapshot;
    if (read) {
        m_lastRead = *read;
        snapshot = std::move(read).value();
    } else if (read.error().fault == HistoryFault::Newer) {
        snapshot.newer = true;
    } else {
        snapshot.error = read.error().message;
    }
    const std::vector<game::RoundRecord> waiting(m_waiting.begin(), m_waiting.end());
    game::addWaitingRounds(snapshot, waiting);
    return snapshot;
}

std::optional<std::string> HistoryKeeper::Core::exportTo(const std::filesystem::path& path)
{
    SavedFile file(path);
    if (auto opened = file.open(); !opened)
        return opened.error();
    if (auto written = file.write(game::csvHeaderLine()); !written)
        return written.error();
    binary::Result<void> written;
    const auto visit = [&](const game::RoundRecord& round) {
        written = file.write(game::csvLine(round));
        return static_cast<bool>(written);
    };
    const binary::Result<void, HistoryError> read
        = readThrough<void>([&visit](HistoryStore& store) { return store.eachRound(visit); }, {});
    if (!written)
        return written.error();
    if (!read)
        return "the practice history cannot be read: " + read.error().message;
    std::vector<game::RoundRecord> waiting;
    {
        const std::lock_guard lock(m_mutex);
        waiting.assign(m_waiting.begin(), m_waiting.end());
    }
    for (const game::RoundRecord& round : waiting) {
        if (auto line = file.write(game::csvLine(round)); !line)
            return line.error();
    }
    if (auto committed = file.commit(); !committed)
        return committed.error();
    return std::nullopt;
}

} // namespace platform
