// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// game_tick [SECONDS]
//
// What one 5 ms stage tick of the game costs as the program wires it: the main window (offscreen), the
// game session with the game as the stage's listener, the program's own pictures and Qt's text
// rasteriser. A bot presses the lowest letter's key eight times a second at level 10, so shots, explosions
// and replacement letters are always in flight. Time is stepped by hand, 5 ms a tick, for SECONDS of
// game time (default 60); each tick is timed by the CPU time of this thread, so that another process
// taking the core in the middle of a tick does not count as the tick's cost. Prints "tick_game_us_mean X",
// "tick_game_us_worst X", "tick_game_sprites_peak N" and "tick_game_hits N".
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/game_session.h"
#include "fakes/manual_clock.h"
#include "game/falling_letters.h"
#include "game/game.h"
#include "platform/system/seeded_random.h"
#include "stage/stage.h"
#include "ui/font_substitution.h"
#include "ui/level_edit.h"
#include "ui/main_window.h"
#include "ui/stage_view.h"

namespace {

// CPU time of this thread in microseconds.
double threadCpuUs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

class SilentPlayer : public stage::SoundPlayer {
public:
    void play(stage::Sound) override { }
};

constexpr int kTickMs = 5;
constexpr int kKeyEveryMs = 125; // eight keys a second
constexpr int kWarmUpMs = 2000; // the opening wave's first shots and explosions under way

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::installFontSubstitutions();
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 60;

    fakes::ManualClock clock;
    platform::SeededRandom random;
    SilentPlayer sounds;
    ui::MainWindow window;
    game::FallingLetters letters;
    app::GameSession session(window, letters, {[&clock] { return clock.nowMs; }, clock, random, sounds, {}, {}});
    window.controls().levelBox->setText(QStringLiteral("10"));
    window.controls().startButton->click();

    double totalUs = 0, worstUs = 0;
    long ticks = 0;
    std::size_t peakSprites = 0;
    for (std::int64_t ms = kTickMs; ms <= kWarmUpMs + seconds * 1000LL; ms += kTickMs) {
        if (ms % kKeyEveryMs == 0) {
            const auto& all = letters.letters();
            const auto lowest = std::max_element(all.begin(), all.end(), [&](const auto& a, const auto& b) {
                return session.stage().sprite(a.spriteId).y < session.stage().sprite(b.spriteId).y;
            });
            if (lowest != all.end()) {
                const char ch = lowest->text.at(0); // 0-9 and A-Z are their own Qt key codes
                QKeyEvent press(QEvent::KeyPress, ch, Qt::NoModifier, QString(QChar(ch)));
                emit window.controls().stage->keyDown(&press);
            }
        }
        clock.nowMs = ms;
        const double start = threadCpuUs();
        session.stage().tick(ms);
        const double us = threadCpuUs() - start;
        if (ms <= kWarmUpMs)
            continue;
        totalUs += us;
        worstUs = std::max(worstUs, us);
        ++ticks;
        peakSprites = std::max(peakSprites, session.stage().spriteCount());
    }
    if (ticks == 0)
        return 1;
    std::printf("tick_game_us_mean %.1f\ntick_game_us_worst %.1f\ntick_game_sprites_peak %zu\ntick_game_hits %d\n",
        totalUs / static_cast<double>(ticks), worstUs, peakSprites, session.game().state().hitCount);
    return 0;
}
