// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice record window on Qt's offscreen platform, fed with rounds made here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/figure_chart_binding.h"
#include "ui/history_window.h"
#include "ui/keyboard_picture.h"
#include "ui/main_window.h"
#include "ui/stage_view.h"
#include "ui/window_placement.h"

namespace {

game::RoundRecord round(double speed, double accuracy, std::int64_t durationMs)
{
    game::RoundRecord r;
    r.startedAt = "2026-12-12T15:04:05+01:00";
    r.durationMs = durationMs;
    r.level = 1;
    r.launched = 10;
    r.hits = 4;
    r.speed = speed;
    r.accuracy = accuracy;
    return r;
}

game::HistorySnapshot snapshotOf(std::vector<game::RoundRecord> rounds)
{
    game::HistorySnapshot snapshot;
    snapshot.totals = game::practiceTotals(rounds);
    snapshot.recent = std::move(rounds);
    return snapshot;
}

class HistoryWindowTest : public ::testing::Test {
protected:
    // Shows the window; the source answers every request with the snapshot at once, or never when none.
    // The charts are those of the module the build makes, unless others are given.
    void show(const std::optional<game::HistorySnapshot>& answer,
        const ui::FigureCharts& charts = app::bindFigureCharts(ZORVANE_FIGURE_CHART_DIR))
    {
        window = std::make_unique<ui::HistoryWindow>(
            ui::HistoryWindow::Source {[this, answer] {
                                           ++requests;
                                           if (answer)
                                               window->showSnapshot(*answer);
                                       },
                [](const QString&) {}, [this](const auto& rates) { practised.push_back(rates); }},
            charts);
        window->show();
        QApplication::processEvents();
    }

    template<typename T = QWidget> T* child(const char* name) const
    {
        auto* widget = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The points of the chart's series with this name.
    QList<QPointF> points(const char* chart, const QString& series) const
    {
        for (QAbstractSeries* s : child<QChartView>(chart)->chart()->series()) {
            if (s->name() == series)
                return static_cast<QXYSeries*>(s)->points();
        }
        ADD_FAILURE() << "no series " << series.toStdString();
        return {};
    }

    // The labels the chart shows left of its plot area (its y axis), from the bottom up, as drawn.
    QStringList yLabels(const char* chartName) const
    {
        auto* view = child<QChartView>(chartName);
        view->grab(); // lays the chart out
        const QRectF plot = view->chart()->plotArea();
        std::vector<std::pair<double, QString>> found;
        for (QGraphicsItem* item : view->chart()->scene()->items()) {
            const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            const QRectF box = text->sceneBoundingRect();
            if (box.right() <= plot.left() + 1 && box.center().y() > plot.top() - 12
                && box.center().y() < plot.bottom() + 12)
                found.emplace_back(-box.center().y(), text->toPlainText());
        }
        std::ranges::sort(found);
        QStringList labels;
        for (const auto& [height, label] : found)
            labels << label;
        return labels;
    }

    std::unique_ptr<ui::HistoryWindow> window;
    int requests = 0;
    std::vector<std::array<game::KeyRate, game::kRoundKeyCount>> practised; // the rates of each 练习薄弱键
};

TEST_F(HistoryWindowTest, EmptyHistoryShowsAFriendlyLineInsteadOfCharts)
{
    show(game::HistorySnapshot {});
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("练习记录"));
    EXPECT_TRUE(child<QLabel>("note")->isVisible());
    EXPECT_TRUE(child<QLabel>("note")->text().startsWith(QStringLiteral("还没有练习记录")));
    EXPECT_FALSE(child("speedChart")->isVisible());
    EXPECT_FALSE(child("keyboardPicture")->isVisible());
    EXPECT_FALSE(child<QPushButton>("exportButton")->isEnabled());
}

// Until the answer comes the window says it is reading; a history that cannot be read says why; one held
// by another program says so, and what is shown says which rounds are not in the file yet.
TEST_F(HistoryWindowTest, WindowSaysWhatStandsBetweenTheFileAndWhatItShows)
{
    show(std::nullopt);
    EXPECT_EQ(child<QLabel>("note")->text(), QStringLiteral("正在读取练习记录……"));
    EXPECT_FALSE(child("speedChart")->isVisible());

    game::HistorySnapshot unreadable;
    unreadable.error = "file is not a database";
    window->showSnapshot(unreadable);
    EXPECT_EQ(child<QLabel>("note")->text(), QStringLiteral("练习记录读不出来：file is not a database"));

    game::HistorySnapshot busy;
    busy.busy = true;
    window->showSnapshot(busy);
    EXPECT_EQ(child<QLabel>("note")->text(), QStringLiteral("练习记录文件正被另一个程序占用，读到后就显示在这里。"));

    game::HistorySnapshot newer;
    newer.newer = true;
    window->showSnapshot(newer);
    EXPECT_EQ(child<QLabel>("note")->text(),
        QStringLiteral("记录文件是更新版本的 Zorvane 写的：这里不显示也不改动它，这次的练习也不记录。"));

    game::HistorySnapshot waiting = snapshotOf({round(1.0, 40.0, 1000), round(2.0, 50.0, 2000)});
    waiting.waiting = 1;
    waiting.busy = true;
    window->showSnapshot(waiting);
    EXPECT_TRUE(child("speedChart")->isVisible());
    EXPECT_EQ(child<QLabel>("totals")->text(),
        QStringLiteral("共 2 轮 · 发出 20 个字符 · 击中 8 个 · 练习时间 3秒 · 其中 1 轮还没能存进记录文件 · "
                       "记录文件正被占用，这里可能不是最新的"));
}

// Each round is one point, round 1 the oldest; the best and the last round are marked on their own.
TEST_F(HistoryWindowTest, SpeedAndAccuracyArePlottedPerRoundWithTheBestAndTheLastMarked)
{
    game::RoundRecord noHit = round(0, 0, 2'000);
    noHit.speed.reset();
    noHit.accuracy.reset();
    noHit.hits = 0;
    show(snapshotOf({round(1.0, 40.0, 30'000), round(2.5, 80.0, 31'500), noHit, round(1.5, 90.0, 0)}));

    EXPECT_FALSE(child<QLabel>("note")->isVisible());
    EXPECT_TRUE(child("speedChart")->isVisible());
    EXPECT_EQ(
        points("speedChart", QStringLiteral("每轮速度")), (QList<QPointF> {{1, 1.0}, {2, 2.5}, {3, 0.0}, {4, 1.5}}));
    EXPECT_EQ(points("speedChart", QStringLiteral("最好（第 2 轮）")), QList<QPointF> {QPointF(2, 2.5)});
    EXPECT_EQ(points("speedChart", QStringLiteral("最近一轮")), QList<QPointF> {QPointF(4, 1.5)});
    EXPECT_EQ(points("accuracyChart", QStringLiteral("最好（第 4 轮）")), QList<QPointF> {QPointF(4, 90.0)});
    EXPECT_EQ(
        child<QLabel>("totals")->text(), QStringLiteral("共 4 轮 · 发出 40 个字符 · 击中 12 个 · 练习时间 1分3秒"));
    EXPECT_TRUE(child<QPushButton>("exportButton")->isEnabled());
}

// Without the charts' module (a package cut short, a folder copied without it) the record still shows
// the rounds' totals, the keys and the export, and the line that says why where the charts would be.
TEST_F(HistoryWindowTest, WithoutTheChartsModuleOneLineTakesTheChartsPlace)
{
    game::RoundRecord r = round(1.5, 50.0, 2'000);
    r.keys.at(*game::roundKeyIndex('A')) = {.launched = 4, .hits = 0};
    show(snapshotOf({round(1.0, 40.0, 1'000), r}),
        ui::FigureCharts {nullptr, QStringLiteral("/opt/zorvane/figure_charts.so is a symbolic link")});

    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("speedChart")), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("accuracyChart")), nullptr);
    auto* missing = child<QLabel>("chartsMissing");
    EXPECT_TRUE(missing->isVisible());
    EXPECT_EQ(missing->text(), QStringLiteral("图表画不出来：/opt/zorvane/figure_charts.so is a symbolic link"));
    EXPECT_EQ(child<QLabel>("totals")->text(), QStringLiteral("共 2 轮 · 发出 20 个字符 · 击中 8 个 · 练习时间 3秒"));
    EXPECT_EQ(child<QLabel>("weakestKeys")->text(), QStringLiteral("最弱的键：A 0%"));
    EXPECT_TRUE(child<QPushButton>("exportButton")->isEnabled());
    EXPECT_FALSE(child<QLabel>("note")->isVisible());
}

// Keys are colored by hit rate, red for none hit to green for all, grey when the key never came; the
// weakest are named with their rates.
TEST_F(HistoryWindowTest, KeyboardIsColoredByHitRateAndTheWeakestKeysAreNamed)
{
    game::RoundRecord r = round(1, 50, 1000);
    r.keys.at(*game::roundKeyIndex('A')) = {.launched = 4, .hits = 0};
    r.keys.at(*game::roundKeyIndex('B')) = {.launched = 4, .hits = 4};
    r.keys.at(*game::roundKeyIndex('7')) = {.launched = 4, .hits = 2};
    show(snapshotOf({r}));

    auto* keyboard = child<ui::KeyboardPicture>("keyboardPicture");
    const QImage picture = keyboard->grab().toImage();
    const auto colorAt = [&](char key) {
        const QRect box = ui::KeyboardPicture::keyRect(key);
        return picture.pixelColor(box.left() + 4, box.top() + 4).toHsv();
    };
    EXPECT_NEAR(colorAt('A').hue(), 0, 3); // red
    EXPECT_GT(colorAt('A').saturation(), 100);
    EXPECT_NEAR(colorAt('7').hue(), 60, 3); // yellow
    EXPECT_NEAR(colorAt('B').hue(), 120, 3); // green
    EXPECT_LT(colorAt('Q').saturation(), 10); // grey
    EXPECT_EQ(child<QLabel>("weakestKeys")->text(), QStringLiteral("最弱的键：A 0% · 7 50% · B 100%"));
}

// Of a long history the charts show the last rounds under their own numbers, with the best among them
// marked, and few enough round numbers on the x axis that each fits its share of the chart.
TEST_F(HistoryWindowTest, LongHistoryPlotsTheLastRoundsWithReadableRoundNumbers)
{
    game::HistorySnapshot snapshot;
    for (int i = 0; i < 500; ++i)
        snapshot.recent.push_back(round(i == 100 ? 9.0 : 1.0, 50.0, 1000));
    snapshot.totals = {100'000, 1'000'000, 400'000, 100'000'000};
    show(snapshot);

    const QList<QPointF> speed = points("speedChart", QStringLiteral("每轮速度"));
    ASSERT_EQ(speed.size(), 500);
    EXPECT_EQ(speed.front().x(), 99'501);
    EXPECT_EQ(speed.back().x(), 100'000);
    EXPECT_EQ(points("speedChart", QStringLiteral("最好（第 99601 轮）")), QList<QPointF> {QPointF(99'601, 9.0)});
    auto* chart = child<QChartView>("speedChart")->chart();
    EXPECT_TRUE(chart->title().endsWith(QStringLiteral("最近 500 轮")));

    const auto* x = static_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    const double labels = std::floor(x->max() / x->tickInterval()) - std::ceil(x->min() / x->tickInterval()) + 1;
    EXPECT_LE(labels, 5);
    const QFontMetrics metrics(x->labelsFont());
    EXPECT_LT(labels * metrics.horizontalAdvance(QStringLiteral("100000")), chart->plotArea().width());
}

// Both charts' value axes, however small or large the figures: every label read once, as a number, from
// 0 up to the best figure or above, and short. (A version-1 history's slowest player has a best of 0.07.)
TEST_F(HistoryWindowTest, FigureAxesLabelsAreReadableAndNeverRepeated)
{
    for (const double best : {0.07, 0.004, 0.3, 1.2, 7.5, 64.0, 2500.0}) {
        const double accuracy = std::min(100.0, best);
        show(snapshotOf({round(best / 3, accuracy / 3, 1000), round(best, accuracy, 1000)}));
        for (const auto& [chart, top] : {std::pair {"speedChart", best}, std::pair {"accuracyChart", accuracy}}) {
            const QStringList labels = yLabels(chart);
            const std::string what = std::string(chart) + " at best " + std::to_string(best) + ": "
                + labels.join(QStringLiteral(" ")).toStdString();
            ASSERT_GE(labels.size(), 3) << what;
            EXPECT_EQ(labels.front().toDouble(), 0.0) << what;
            EXPECT_GE(labels.back().toDouble(), top) << what;
            for (qsizetype i = 0; i < labels.size(); ++i) {
                bool number = false;
                labels[i].toDouble(&number);
                EXPECT_TRUE(number) << what;
                EXPECT_LE(labels[i].size(), 6) << what;
                if (i > 0) {
                    EXPECT_GT(labels[i].toDouble(), labels[i - 1].toDouble()) << what;
                }
            }
        }
    }
}

// The window fits a small screen's available area: moved inside it and shrunk, never below what its
// contents need, and those fit a 640 × 480 screen.
TEST_F(HistoryWindowTest, WindowFitsTheScreensAvailableArea)
{
    const QRect small(0, 0, 640, 480 - 24); // a panel along the bottom
    const QRect place = ui::placeWithin({800, 620}, {500, 400}, QRect(100, 100, 690, 534), small);
    EXPECT_TRUE(small.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                       << place.height();
    EXPECT_EQ(place.size(), QSize(640, 456));
    EXPECT_EQ(ui::placeWithin({800, 620}, {500, 400}, QRect(0, 0, 690, 534), QRect(0, 0, 1280, 1024)),
        QRect(0, 0, 800, 620)); // centred over the window, pushed inside the screen
    EXPECT_EQ(ui::placeWithin({500, 400}, {500, 400}, QRect(100, 100, 690, 534), QRect(0, 0, 1280, 1024)),
        QRect(195, 167, 500, 400)); // centred over the window, which leaves room all round

    show(game::HistorySnapshot {});
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.width(), 640);
    EXPECT_LE(least.height(), 456);
}

// Esc closes the practice record and nothing else; F2 in the main window asks for it.
TEST_F(HistoryWindowTest, EscClosesOnlyThePracticeRecordAndF2InTheMainWindowAsksForIt)
{
    ui::MainWindow main;
    main.showCentred();
    QSignalSpy asked(&main, &ui::MainWindow::historyRequested);
    QTest::keyClick(main.controls().stage, Qt::Key_F2);
    EXPECT_EQ(asked.count(), 1);

    auto* record = new ui::HistoryWindow(
        {[] {}, [](const QString&) {}, {}}, app::bindFigureCharts(ZORVANE_FIGURE_CHART_DIR), &main);
    record->show();
    QApplication::setActiveWindow(record);
    QTest::keyClick(record, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(record->isVisible());
    EXPECT_TRUE(main.isVisible());
}

TEST(PracticeTimeTextTest, WholeSecondsMinutesAndHours)
{
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0秒"}, {999, "0秒"}, {59'999, "59秒"},
        {60'000, "1分0秒"}, {3'599'000, "59分59秒"}, {3'605'000, "1小时0分5秒"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(ui::practiceTimeText(ms), QString::fromUtf8(text)) << ms;
}

// Rounds aimed at the weak keys get a marker of their own in both charts, with its legend entry; a history
// without them has none.
TEST_F(HistoryWindowTest, WeakKeyRoundsAreMarkedInTheCharts)
{
    game::RoundRecord weak = round(2.0, 60.0, 1000);
    weak.mode = game::RoundMode::WeakKeys;
    show(snapshotOf({round(1.0, 40.0, 1000), weak, round(3.0, 70.0, 1000), weak}));
    EXPECT_EQ(points("speedChart", QStringLiteral("薄弱键练习")), (QList<QPointF> {{2, 2.0}, {4, 2.0}}));
    EXPECT_EQ(points("accuracyChart", QStringLiteral("薄弱键练习")), (QList<QPointF> {{2, 60.0}, {4, 60.0}}));

    window->showSnapshot(snapshotOf({round(1.0, 40.0, 1000)}));
    for (QAbstractSeries* s : child<QChartView>("speedChart")->chart()->series())
        EXPECT_NE(s->name(), QStringLiteral("薄弱键练习"));
}

// Alt+P presses "练习薄弱键": it hands on each key's rates over the last 20 rounds shown, and before the
// history is read, rates with nothing in them.
TEST_F(HistoryWindowTest, AltPPractisesTheWeakKeysOfTheLastTwentyRounds)
{
    show(std::nullopt);
    auto* button = child<QPushButton>("weakKeysButton");
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("练习薄弱键(&P)"));
    QApplication::setActiveWindow(window.get());
    // A mnemonic presses the button as a click of the mouse would, released a moment later.
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return practised.size() == 1; }, 2000));
    for (const game::KeyRate& rate : practised[0])
        EXPECT_EQ(rate.launched, 0) << rate.key;

    // 21 rounds: the oldest (K hit 9 of 9) is past the last 20, in each of which K was hit 1 of 3.
    std::vector<game::RoundRecord> rounds;
    for (int i = 0; i < 21; ++i) {
        game::RoundRecord r = round(1.0, 50.0, 1000);
        r.keys.at(*game::roundKeyIndex('K')) = i == 0 ? game::KeyCounts {9, 9, 0, 0} : game::KeyCounts {3, 1, 2, 0};
        rounds.push_back(r);
    }
    window->showSnapshot(snapshotOf(rounds));
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return practised.size() == 2; }, 2000));
    const game::KeyRate& k = practised[1].at(*game::roundKeyIndex('K'));
    EXPECT_EQ(k.key, 'K');
    EXPECT_EQ(k.launched, 60);
    EXPECT_EQ(k.hits, 20);
}

} // namespace
