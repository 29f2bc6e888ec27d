// How fast letters really fall when the game itself sets the pace: the real window, game and 5 ms
// ticker on the offscreen platform; the level is typed into the level box and Start is clicked, then
// every letter's steps are timed for some seconds of real time. For levels 1, 5 and 10 it prints
// "level pace_pct interval_ms": the fall as a percentage of 10 pixels per step interval of the rules
// (500, 300 and 50 ms), and the mean time the letters took per 10-pixel step.
#include <cstdio>
#include <cstdlib>
#include <map>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include "app/game_session.h"
#include "game/falling_letters.h"
#include "stage/stage.h"
#include "ui/font_substitution.h"
#include "ui/level_edit.h"
#include "ui/main_window.h"

namespace {

// The step interval the rules give each level, independent of the program's own arithmetic.
const std::map<int, int> kRuleIntervalMs {{1, 500}, {5, 300}, {10, 50}};

// One letter's fall: where it was first seen, and where and when its first and its latest step were seen.
struct Track {
    int seenY = 0;
    bool stepped = false;
    int firstY = 0;
    qint64 firstMs = 0;
    int lastY = 0;
    qint64 lastMs = 0;
};

double measure(int level, int seconds, double& msPerStep)
{
    app::RealMachine machine;
    ui::MainWindow window;
    game::FallingLetters letters;
    app::GameSession session(window, letters, machine.machine());
    machine.drive(session, window);
    window.showCentred();
    window.controls().levelBox->setText(QString::number(level));
    window.controls().startButton->click();

    // A 1 ms watch notes each letter's steps; a letter's pace counts from its first step seen to its
    // last, so neither its launch nor an unfinished interval at the end adds time without distance.
    std::map<stage::SpriteId, Track> tracks;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = elapsed.elapsed();
        for (const auto& letter : letters.letters()) {
            const stage::SpriteView sprite = session.stage().sprite(letter.spriteId);
            if (sprite.id == 0)
                continue;
            const auto [it, isNew] = tracks.try_emplace(letter.spriteId, Track {sprite.y});
            Track& track = it->second;
            if (isNew || sprite.y == (track.stepped ? track.lastY : track.seenY))
                continue;
            if (!track.stepped) {
                track.stepped = true;
                track.firstY = sprite.y;
                track.firstMs = now;
            }
            track.lastY = sprite.y;
            track.lastMs = now;
        }
    });
    watch.start(1);
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QApplication::exec();

    double pixels = 0, ms = 0;
    for (const auto& [id, track] : tracks) {
        if (!track.stepped || track.lastMs <= track.firstMs)
            continue;
        pixels += track.lastY - track.firstY;
        ms += static_cast<double>(track.lastMs - track.firstMs);
    }
    if (pixels <= 0)
        return 0;
    msPerStep = ms / (pixels / 10.0);
    const double ideal = 10.0 / kRuleIntervalMs.at(level);
    return 100.0 * (pixels / ms) / ideal;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::installFontSubstitutions();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    for (const auto& [level, interval] : kRuleIntervalMs) {
        double msPerStep = 0;
        const double pace = measure(level, seconds, msPerStep);
        std::printf("%d %.2f %.1f\n", level, pace, msPerStep);
    }
    return 0;
}
