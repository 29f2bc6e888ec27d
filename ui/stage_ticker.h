// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace stage {
class Stage;
}

namespace ui {

class StageView;

// Drives the stage in real time with the milliseconds of a monotonic clock, and paces the view's repaints
// to the screen's refresh. Whatever is due is served together with the next refresh, so that one wake-up
// moves every sprite that is due and shows the result; a sprite whose pace would suffer from waiting that
// long (see Stage::keepsPaceUntilMs) is served earlier, on its own. The view repaints what changed at most
// once per refresh, and the ticker sleeps while nothing is due. Whoever changes the stage between ticks
// calls wake(); for one refresh after it, a step or frame of a rhythm that falls due is served and shown at
// its time, so a key's shot shows its first step when it is due rather than up to a refresh later.
class StageTicker : public QObject {
    Q_OBJECT
public:
    // A timer may fire this late on a busy machine; a tick that must keep a pace is asked for this early.
    static constexpr int kTimerSlackMs = 3;

    explicit StageTicker(QObject* parent = nullptr);

    // Milliseconds since the ticker was made; the stage's clock.
    [[nodiscard]] std::int64_t nowMs() const { return m_elapsed.elapsed(); }

    void start(stage::Stage& stage, StageView& view);
    // The stage was changed from outside a tick (a key, a click): show it and look again at what is due.
    void wake();

private:
    void tick();
    void showIfFrameIsDue(std::int64_t now);
    [[nodiscard]] bool answering(std::int64_t now) const { return now < m_answerUntilMs; }
    void scheduleNextTick();
    [[nodiscard]] std::int64_t nextFrameMs() const;
    [[nodiscard]] int frameIntervalMs() const;

    QElapsedTimer m_elapsed;
    QTimer m_timer;
    stage::Stage* m_stage = nullptr;
    StageView* m_view = nullptr;
    std::int64_t m_lastFrameMs = 0; // when the view last repainted
    std::int64_t m_answerUntilMs = 0; // one refresh after the last wake()
    bool m_framed = false; // whether it has repainted yet
};

} // namespace ui
