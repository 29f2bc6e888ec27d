// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/round_csv.h"

#include <array>

#include "game/number_text.h"

namespace game {

namespace {

// A field is quoted when it holds a comma, a quote or a line break; quotes inside are doubled.
std::string field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

std::string field(const std::optional<std::string>& text) { return text ? field(*text) : std::string(); }
std::string field(const std::optional<double>& value) { return value ? realText(*value) : std::string(); }
std::string field(std::int32_t value) { return std::to_string(value); }
std::string field(std::int64_t value) { return std::to_string(value); }
std::string field(RoundMode mode) { return std::string(roundModeName(mode)); }

// One column of the export: its name, as the history database names it, and the field it writes.
struct Column {
    const char* name;
    std::string (*text)(const RoundRecord&);
};

template<auto Field> constexpr Column column(const char* name)
{
    return {name, [](const RoundRecord& round) { return field(round.*Field); }};
}

// The columns in the database's order; the header and every line are made from this one list.
constexpr std::array kColumns {
    column<&RoundRecord::startedAt>("started_at"),
    column<&RoundRecord::durationMs>("duration_ms"),
    column<&RoundRecord::level>("level"),
    column<&RoundRecord::launched>("launched"),
    column<&RoundRecord::hits>("hits"),
    column<&RoundRecord::lost>("lost"),
    column<&RoundRecord::wrongPresses>("wrong_presses"),
    column<&RoundRecord::accuracyText>("accuracy_text"),
    column<&RoundRecord::accuracy>("accuracy"),
    column<&RoundRecord::speedText>("speed_text"),
    column<&RoundRecord::speed>("speed"),
    column<&RoundRecord::mode>("mode"),
};

} // namespace

std::string csvHeaderLine()
{
    std::string line;
    for (const Column& c : kColumns)
        line += (line.empty() ? "" : ",") + std::string(c.name);
    return line + "\r\n";
}

std::string csvLine(const RoundRecord& round)
{
    std::string line;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        line += (i == 0 ? "" : ",") + kColumns[i].text(round);
    return line + "\r\n";
}

} // namespace game
