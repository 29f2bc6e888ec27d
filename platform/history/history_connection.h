// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

struct sqlite3;

namespace platform::history {

// The one owner of an SQLite connection: closes it (sqlite3_close_v2) when it goes. Declared without
// SQLite's header, so the store can hold one while its users never see SQLite.
struct DatabaseDeleter {
    void operator()(sqlite3* db) const;
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

} // namespace platform::history
