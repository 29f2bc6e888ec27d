// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "game/round_record.h"

// The columns of the practice history, each written once: its name, its SQL type and the field it holds.
// The schema, the SELECT, the INSERT and the mapping of rows are all made from these tables, so a new
// column is one more line here. Used only inside platform/.
namespace platform::history {

inline void bindValue(sqlite3_stmt* s, int index, std::int32_t value) { sqlite3_bind_int(s, index, value); }
inline void bindValue(sqlite3_stmt* s, int index, std::int64_t value) { sqlite3_bind_int64(s, index, value); }
inline void bindValue(sqlite3_stmt* s, int index, const std::string& text)
{
    sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
inline void bindValue(sqlite3_stmt* s, int index, const std::optional<std::string>& text)
{
    if (text)
        bindValue(s, index, *text);
    else
        sqlite3_bind_null(s, index);
}
inline void bindValue(sqlite3_stmt* s, int index, game::RoundMode mode)
{
    const std::string_view name = game::roundModeName(mode);
    sqlite3_bind_text(s, index, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
}
inline void bindValue(sqlite3_stmt* s, int index, const std::optional<double>& value)
{
    if (value)
        sqlite3_bind_double(s, index, *value);
    else
        sqlite3_bind_null(s, index);
}

inline void readValue(sqlite3_stmt* s, int column, std::int32_t& value) { value = sqlite3_column_int(s, column); }
inline void readValue(sqlite3_stmt* s, int column, std::int64_t& value) { value = sqlite3_column_int64(s, column); }
inline void readValue(sqlite3_stmt* s, int column, std::optional<std::string>& text)
{
    if (sqlite3_column_type(s, column) == SQLITE_NULL) {
        text.reset();
        return;
    }
    text.emplace(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
        static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}
inline void readValue(sqlite3_stmt* s, int column, std::string& text)
{
    std::optional<std::string> read;
    readValue(s, column, read);
    text = read.value_or("");
}
// A mode this program does not know is read as a normal round.
inline void readValue(sqlite3_stmt* s, int column, game::RoundMode& mode)
{
    std::string name;
    readValue(s, column, name);
    mode = name == game::roundModeName(game::RoundMode::WeakKeys) ? game::RoundMode::WeakKeys : game::RoundMode::Normal;
}
inline void readValue(sqlite3_stmt* s, int column, std::optional<double>& value)
{
    if (sqlite3_column_type(s, column) == SQLITE_NULL)
        value.reset();
    else
        value = sqlite3_column_double(s, column);
}

// One column of a table whose rows are Record. A column added by a later schema version says which, and
// what an older file holds in its place (the DEFAULT of its type): the upgrade adds it with that.
template<typename Record> struct Column {
    const char* name;
    const char* type;
    void (*bind)(sqlite3_stmt*, int, const Record&);
    void (*read)(sqlite3_stmt*, int, Record&);
    int since = 1; // the schema version that added it
    const char* before = nullptr; // SQL of its value in a file of an earlier version
};

template<auto Field, typename Record>
constexpr Column<Record> column(const char* name, const char* type, int since = 1, const char* before = nullptr)
{
    return {name, type, [](sqlite3_stmt* s, int index, const Record& r) { bindValue(s, index, r.*Field); },
        [](sqlite3_stmt* s, int column, Record& r) { readValue(s, column, r.*Field); }, since, before};
}

// The table rounds: one row per round, after its key "id INTEGER PRIMARY KEY".
using game::RoundRecord;
inline constexpr std::array kRoundColumns {
    column<&RoundRecord::startedAt, RoundRecord>("started_at", "TEXT NOT NULL"),
    column<&RoundRecord::durationMs, RoundRecord>("duration_ms", "INTEGER NOT NULL"),
    column<&RoundRecord::level, RoundRecord>("level", "INTEGER NOT NULL"),
    column<&RoundRecord::launched, RoundRecord>("launched", "INTEGER NOT NULL"),
    column<&RoundRecord::hits, RoundRecord>("hits", "INTEGER NOT NULL"),
    column<&RoundRecord::lost, RoundRecord>("lost", "INTEGER NOT NULL"),
    column<&RoundRecord::wrongPresses, RoundRecord>("wrong_presses", "INTEGER NOT NULL"),
    column<&RoundRecord::accuracyText, RoundRecord>("accuracy_text", "TEXT"),
    column<&RoundRecord::accuracy, RoundRecord>("accuracy", "REAL"),
    column<&RoundRecord::speedText, RoundRecord>("speed_text", "TEXT"),
    column<&RoundRecord::speed, RoundRecord>("speed", "REAL"),
    // Last, where the upgrade from version 1 adds it, so every file has the same order of columns.
    column<&RoundRecord::mode, RoundRecord>("mode", "TEXT NOT NULL DEFAULT 'normal'", 2, "'normal'"),
};

// The table round_keys: one row per round and character, after its keys "round_id" and "key".
using game::KeyCounts;
inline constexpr std::array kKeyColumns {
    column<&KeyCounts::launched, KeyCounts>("launched", "INTEGER NOT NULL"),
    column<&KeyCounts::hits, KeyCounts>("hits", "INTEGER NOT NULL"),
    column<&KeyCounts::lost, KeyCounts>("lost", "INTEGER NOT NULL"),
    column<&KeyCounts::wrongPresses, KeyCounts>("wrong_presses", "INTEGER NOT NULL"),
};

// "a, b, c" of the columns' names, each after prefix. For a file of an earlier schema version, a column
// it lacks is its value there ("'normal' AS mode"), so such a file can be read without being changed.
template<typename Columns>
std::string columnList(const Columns& columns, const std::string& prefix = {}, int version = 0)
{
    std::string list;
    for (const auto& c : columns) {
        list += list.empty() ? "" : ", ";
        if (version > 0 && c.since > version)
            list += std::string(c.before) + " AS " + c.name;
        else
            list += prefix + c.name;
    }
    return list;
}

} // namespace platform::history
