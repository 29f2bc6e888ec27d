// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/history/history_store.h"

// How a store's connection waits for a lock and gives up. Used only inside platform/.
namespace platform {

struct HistoryStore::Hooks {
    Waiting waiting;
};

namespace history {

// Points SQLite's busy and progress handlers of db at hooks, which must outlive the connection.
void install(sqlite3* db, HistoryStore::Hooks& hooks);

} // namespace history
} // namespace platform
