#include "game/round_csv.h"

#include "game/number_text.h"

namespace game {

namespace {

constexpr const char* kHeader
    = "started_at,duration_ms,level,launched,hits,lost,wrong_presses,accuracy_text,accuracy,speed_text,speed,mode";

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

} // namespace

std::string csvHeaderLine() { return std::string(kHeader) + "\r\n"; }

std::string csvLine(const RoundRecord& r)
{
    return field(r.startedAt) + ',' + std::to_string(r.durationMs) + ',' + std::to_string(r.level) + ','
        + std::to_string(r.launched) + ',' + std::to_string(r.hits) + ',' + std::to_string(r.lost) + ','
        + std::to_string(r.wrongPresses) + ',' + field(r.accuracyText) + ',' + field(r.accuracy) + ','
        + field(r.speedText) + ',' + field(r.speed) + ',' + std::string(roundModeName(r.mode)) + "\r\n";
}

std::string roundsCsv(std::span<const RoundRecord> rounds)
{
    std::string csv = csvHeaderLine();
    for (const RoundRecord& r : rounds)
        csv += csvLine(r);
    return csv;
}

} // namespace game
