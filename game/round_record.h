// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The characters a letter can show, in the order rounds keep their counts: 0-9, then A-Z.
inline constexpr std::string_view kRoundKeys = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::size_t kRoundKeyCount = 36;

// Where a character's counts stand in RoundRecord::keys; none for any other character.
[[nodiscard]] constexpr std::optional<std::size_t> roundKeyIndex(char ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<std::size_t>(ch - '0');
    if (ch >= 'A' && ch <= 'Z')
        return static_cast<std::size_t>(ch - 'A' + 10);
    return std::nullopt;
}

// How a round drew its characters: by the normal draw (Start), or aimed at the player's weak keys.
enum class RoundMode { Normal, WeakKeys };

// The name a mode is stored and exported under: "normal", "weak_keys".
[[nodiscard]] constexpr std::string_view roundModeName(RoundMode mode)
{
    return mode == RoundMode::WeakKeys ? "weak_keys" : "normal";
}

// What happened to one character in one round.
struct KeyCounts {
    std::int32_t launched = 0;
    std::int32_t hits = 0;
    std::int32_t lost = 0; // fell off the bottom of the stage
    std::int32_t wrongPresses = 0; // its key pressed while no such character was falling

    [[nodiscard]] bool empty() const { return launched == 0 && hits == 0 && lost == 0 && wrongPresses == 0; }
    bool operator==(const KeyCounts&) const = default;
};

// One round of practice, from a Start to the next Stop, second Start or the closing of the window.
struct RoundRecord {
    std::string startedAt; // local time, ISO 8601 with the offset: 2026-12-12T15:04:05+01:00
    std::int64_t durationMs = 0;
    std::int32_t level = 0;
    RoundMode mode = RoundMode::Normal;
    std::int32_t launched = 0;
    std::int32_t hits = 0;
    std::int32_t lost = 0;
    std::int32_t wrongPresses = 0;
    // The accuracy and speed the read-outs showed after the round's last hit; none without a hit.
    std::optional<std::string> accuracyText; // "66.7%"
    std::optional<double> accuracy; // 66.7
    std::optional<std::string> speedText; // "1.2字/秒"
    std::optional<double> speed; // 1.2
    std::array<KeyCounts, kRoundKeyCount> keys {};

    bool operator==(const RoundRecord&) const = default;
};

} // namespace game
