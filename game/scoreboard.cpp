// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/scoreboard.h"

#include <string>

#include "game/number_text.h"
#include "game/text_to_number.h"

namespace game {

double elapsedSeconds(std::int32_t startTick, std::int32_t now)
{
    const std::uint32_t elapsedMs = static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(startTick);
    return static_cast<double>(elapsedMs) / 1000.0;
}

void Scoreboard::showPracticeCount(const GameState& state)
{
    m_host.setCaption(Readout::PracticeCount, integerText(state.practiceCount));
}

HitStats Scoreboard::showHitStats(const GameState& state)
{
    HitStats shown;
    showAccuracy(state, shown);
    showSpeed(state, shown);
    return shown;
}

void Scoreboard::showPracticeTime(const GameState& state)
{
    const double seconds = elapsedSeconds(state.startTick, m_uptime.uptimeMs());
    m_host.setCaption(Readout::PracticeTime, integerText(toInt32Truncated(seconds)) + std::string(kSecondsUnit));
}

// Rates and ratios are shown to one decimal at most.
void Scoreboard::showAccuracy(const GameState& state, HitStats& shown)
{
    const double percent = (static_cast<double>(state.hitCount) * 100.0) / static_cast<double>(state.practiceCount);
    shown.accuracy = roundDecimals(percent, 1);
    shown.accuracyText = realText(shown.accuracy) + std::string(kPercentUnit);
    m_host.setCaption(Readout::Accuracy, shown.accuracyText);
}

void Scoreboard::showSpeed(const GameState& state, HitStats& shown)
{
    const double seconds = elapsedSeconds(state.startTick, m_uptime.uptimeMs());
    // A hit within the counter's granularity of Start has no measurable rate yet: it reads 0.
    const double perSecond = seconds > 0.0 ? static_cast<double>(state.hitCount) / seconds : 0.0;
    shown.speed = roundDecimals(perSecond, 1);
    shown.speedText = realText(shown.speed) + std::string(kSpeedUnit);
    m_host.setCaption(Readout::Speed, shown.speedText);
}

} // namespace game
