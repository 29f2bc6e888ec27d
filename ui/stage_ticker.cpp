// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/stage_ticker.h"

#include <algorithm>
#include <optional>

#include <QScreen>

#include "stage/stage.h"
#include "ui/frame_pacing.h"
#include "ui/stage_view.h"

namespace ui {

StageTicker::StageTicker(QObject* parent)
    : QObject(parent)
{
    m_elapsed.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &StageTicker::tick);
}

void StageTicker::start(stage::Stage& stage, StageView& view)
{
    m_stage = &stage;
    m_view = &view;
    wake();
}

void StageTicker::wake()
{
    if (m_stage == nullptr)
        return;
    const std::int64_t now = nowMs();
    m_answerUntilMs = now + frameIntervalMs();
    showIfFrameIsDue(now);
    scheduleNextTick();
}

void StageTicker::tick()
{
    const std::int64_t now = nowMs();
    const std::optional<std::int64_t> due = m_stage->nextDueMs();
    if (due && *due <= now)
        m_stage->tick(now);
    showIfFrameIsDue(now);
    scheduleNextTick();
}

// Tells the view of what changed, unless it repainted less than a refresh ago: then the change waits for
// the next refresh, together with whatever else changes meanwhile. What answers a key does not wait.
void StageTicker::showIfFrameIsDue(std::int64_t now)
{
    if (!m_view->hasUnshownChange() || (now < nextFrameMs() && !answering(now)))
        return;
    if (m_view->stageChanged()) { // a change off the drawing area is no frame
        m_lastFrameMs = now;
        m_framed = true;
    }
}

void StageTicker::scheduleNextTick()
{
    const std::int64_t now = nowMs();
    const std::optional<std::int64_t> at
        = nextWakeMs({.dueMs = m_stage->nextDueMs(),
                         .keepsPaceUntilMs = m_stage->keepsPaceUntilMs(),
                         .nextFrameMs = nextFrameMs(),
                         .unshownChange = m_view->hasUnshownChange(),
                         .answerDueMs = answering(now) ? m_stage->nextRhythmDueMs(now, m_answerUntilMs) : std::nullopt},
            kTimerSlackMs);
    if (!at) {
        m_timer.stop();
        return;
    }
    m_timer.start(static_cast<int>(std::clamp<std::int64_t>(*at - now, 0, 60'000)));
}

std::int64_t StageTicker::nextFrameMs() const { return m_framed ? m_lastFrameMs + frameIntervalMs() : 0; }

int StageTicker::frameIntervalMs() const
{
    const QScreen* screen = m_view->screen();
    const qreal hz = screen != nullptr && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::max(1, qRound(1000.0 / hz));
}

} // namespace ui
