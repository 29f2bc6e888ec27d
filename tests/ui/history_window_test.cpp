// The practice record window on Qt's offscreen platform, fed with rounds made here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include "ui/history_window.h"
#include "ui/keyboard_picture.h"
#include "ui/main_window.h"
#include "ui/stage_view.h"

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

class HistoryWindowTest : public ::testing::Test {
protected:
    void show(ui::RoundHistory history)
    {
        window = std::make_unique<ui::HistoryWindow>([history] { return history; });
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

    std::unique_ptr<ui::HistoryWindow> window;
};

TEST_F(HistoryWindowTest, EmptyHistoryShowsAFriendlyLineInsteadOfCharts)
{
    show({});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("练习记录"));
    EXPECT_TRUE(child<QLabel>("note")->isVisible());
    EXPECT_TRUE(child<QLabel>("note")->text().startsWith(QStringLiteral("还没有练习记录")));
    EXPECT_FALSE(child("speedChart")->isVisible());
    EXPECT_FALSE(child("keyboardPicture")->isVisible());
    EXPECT_FALSE(child<QPushButton>("exportButton")->isEnabled());
}

TEST_F(HistoryWindowTest, HistoryThatCannotBeReadSaysWhy)
{
    show({{}, "database is locked"});
    EXPECT_EQ(child<QLabel>("note")->text(), QStringLiteral("练习记录读不出来：database is locked"));
    EXPECT_FALSE(child("speedChart")->isVisible());
}

// Each round is one point, round 1 the oldest; the best and the last round are marked on their own.
TEST_F(HistoryWindowTest, SpeedAndAccuracyArePlottedPerRoundWithTheBestAndTheLastMarked)
{
    game::RoundRecord noHit = round(0, 0, 2'000);
    noHit.speed.reset();
    noHit.accuracy.reset();
    noHit.hits = 0;
    show({{round(1.0, 40.0, 30'000), round(2.5, 80.0, 31'500), noHit, round(1.5, 90.0, 0)}, {}});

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

// Keys are coloured by hit rate, red for none hit to green for all, grey when the key never came; the
// weakest are named with their rates.
TEST_F(HistoryWindowTest, KeyboardIsColouredByHitRateAndTheWeakestKeysAreNamed)
{
    game::RoundRecord r = round(1, 50, 1000);
    r.keys.at(*game::roundKeyIndex('A')) = {.launched = 4, .hits = 0};
    r.keys.at(*game::roundKeyIndex('B')) = {.launched = 4, .hits = 4};
    r.keys.at(*game::roundKeyIndex('7')) = {.launched = 4, .hits = 2};
    show({{r}, {}});

    auto* keyboard = child<ui::KeyboardPicture>("keyboardPicture");
    const QImage picture = keyboard->grab().toImage();
    const auto colourAt = [&](char key) {
        const QRect box = ui::KeyboardPicture::keyRect(key);
        return picture.pixelColor(box.left() + 4, box.top() + 4).toHsv();
    };
    EXPECT_NEAR(colourAt('A').hue(), 0, 3); // red
    EXPECT_GT(colourAt('A').saturation(), 100);
    EXPECT_NEAR(colourAt('7').hue(), 60, 3); // yellow
    EXPECT_NEAR(colourAt('B').hue(), 120, 3); // green
    EXPECT_LT(colourAt('Q').saturation(), 10); // grey
    EXPECT_EQ(child<QLabel>("weakestKeys")->text(), QStringLiteral("最弱的键：A 0% · 7 50% · B 100%"));
}

TEST_F(HistoryWindowTest, ExportWritesTheRoundsAsCsvAndSaysWhyWhenItCannot)
{
    show({{round(1.0, 40.0, 1000), round(2.0, 50.0, 2000)}, {}});
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("练习记录.csv"));
    ASSERT_EQ(window->exportCsv(path), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two rounds, and the empty rest after the last line end
    EXPECT_TRUE(lines[0].startsWith("started_at,duration_ms,"));
    EXPECT_TRUE(lines[2].startsWith("2026-12-12T15:04:05+01:00,2000,1,10,4,"));

    EXPECT_TRUE(window->exportCsv(directory.filePath(QStringLiteral("missing/out.csv"))).has_value());
}

// Esc closes the practice record and nothing else; F2 in the main window asks for it.
TEST_F(HistoryWindowTest, EscClosesOnlyThePracticeRecordAndF2InTheMainWindowAsksForIt)
{
    ui::MainWindow main;
    main.showCentred();
    QSignalSpy asked(&main, &ui::MainWindow::historyRequested);
    QTest::keyClick(main.controls().stage, Qt::Key_F2);
    EXPECT_EQ(asked.count(), 1);

    auto* record = new ui::HistoryWindow([] { return ui::RoundHistory {}; }, &main);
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

} // namespace
