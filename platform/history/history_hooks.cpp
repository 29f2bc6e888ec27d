// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// SQLite's busy and progress handlers of a history connection: waits in short steps and gives up when the
// store is told to.
#include "platform/history/internal/history_hooks.h"

#include <sqlite3.h>

namespace platform {

namespace history {

namespace {

constexpr int kWaitStepMs = 10;

// Waits in short steps, so a give-up is heard at once, up to the timeout.
int onBusy(void* context, int count)
{
    auto& hooks = *static_cast<HistoryStore::Hooks*>(context);
    if (count == 0 && hooks.waiting.began)
        hooks.waiting.began();
    if ((hooks.waiting.givenUp && hooks.waiting.givenUp()) || count * kWaitStepMs >= hooks.waiting.timeoutMs)
        return 0;
    sqlite3_sleep(kWaitStepMs);
    return 1;
}

// Ends a long statement (the check of a large file) once the store is to give up.
int onProgress(void* context)
{
    const auto& hooks = *static_cast<HistoryStore::Hooks*>(context);
    return hooks.waiting.givenUp && hooks.waiting.givenUp() ? 1 : 0;
}

} // namespace

void install(sqlite3* db, HistoryStore::Hooks& hooks)
{
    sqlite3_busy_handler(db, onBusy, &hooks);
    sqlite3_progress_handler(db, 1000, onProgress, &hooks);
}

} // namespace history

} // namespace platform
