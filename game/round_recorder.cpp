// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/round_recorder.h"

#include <utility>

namespace game {

RoundRecorder::RoundRecorder(const Uptime& uptime, std::function<std::string()> localTime, Sink sink)
    : m_uptime(uptime)
    , m_localTime(std::move(localTime))
    , m_sink(std::move(sink))
{ }

// A Start during a round ends that round and begins the next one.
void RoundRecorder::gameStarted(int level, RoundMode mode)
{
    endRound();
    m_round.emplace();
    m_round->startedAt = m_localTime();
    m_round->level = level;
    m_round->mode = mode;
    m_startUptime = m_uptime.uptimeMs();
}

void RoundRecorder::gameStopped() { endRound(); }

void RoundRecorder::close() { endRound(); }

void RoundRecorder::letterLaunched(char ch)
{
    if (KeyCounts* counts = countsOf(ch)) {
        ++counts->launched;
        ++m_round->launched;
    }
}

void RoundRecorder::letterHit(char ch, const HitStats& shown)
{
    if (KeyCounts* counts = countsOf(ch)) {
        ++counts->hits;
        ++m_round->hits;
        m_round->accuracyText = shown.accuracyText;
        m_round->accuracy = shown.accuracy;
        m_round->speedText = shown.speedText;
        m_round->speed = shown.speed;
    }
}

void RoundRecorder::letterLost(char ch)
{
    if (KeyCounts* counts = countsOf(ch)) {
        ++counts->lost;
        ++m_round->lost;
    }
}

void RoundRecorder::wrongPress(char ch)
{
    if (KeyCounts* counts = countsOf(ch)) {
        ++counts->wrongPresses;
        ++m_round->wrongPresses;
    }
}

// The duration comes from the 32-bit uptime taken modulo 2^32, so it stays right across the
// counter's sign change and wrap.
void RoundRecorder::endRound()
{
    if (!m_round)
        return;
    RoundRecord round = std::move(*m_round);
    m_round.reset();
    if (round.launched == 0)
        return;
    const auto elapsed = static_cast<std::uint32_t>(m_uptime.uptimeMs()) - static_cast<std::uint32_t>(m_startUptime);
    round.durationMs = static_cast<std::int64_t>(elapsed);
    m_sink(std::move(round));
}

// The counts of a character in the round in play; none outside a round or for another character.
KeyCounts* RoundRecorder::countsOf(char ch)
{
    const auto index = roundKeyIndex(ch);
    if (!m_round || !index)
        return nullptr;
    return &m_round->keys.at(*index);
}

} // namespace game
