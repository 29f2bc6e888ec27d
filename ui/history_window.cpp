// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history_window.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "game/practice_summary.h"
#include "ui/keyboard_picture.h"
#include "ui/window_placement.h"

namespace ui {

namespace {

const QColor kLineColor(0x14, 0x96, 0x7a);
const QColor kBestColor(0xe0, 0x8a, 0x00);
const QColor kLastColor(0xc0, 0x20, 0x20);
const QColor kWeakKeysColor(0x6a, 0x3d, 0xc8);

QChartView* makeChartView(QWidget* parent, const QString& name)
{
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(220, 150);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->chart()->setMargins(QMargins(4, 4, 4, 4));
    return view;
}

QScatterSeries* markSeries(const QString& name, const QColor& color, QPointF point)
{
    auto* mark = new QScatterSeries;
    mark->setName(name);
    mark->setColor(color);
    mark->setBorderColor(color.darker(130));
    mark->setMarkerSize(11);
    mark->append(point);
    return mark;
}

// A step between an axis's labels of 1, 2 or 5 times a power of ten, at least `smallest`, so that at
// most `labels` of them cover the span: with six-digit round numbers only a few fit a chart's width whole.
double labelStep(double span, int labels, double smallest = 1.0)
{
    const double least = std::max(smallest, span / labels);
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= least)
            return factor * power;
    }
    return 10.0 * power;
}

// The figures' axis, from 0 to a label at or above `top` (at least `least`), labelled every step of 1, 2
// or 5 times a power of ten, with as many decimals as the step needs and no more: no two labels read
// alike, however small the figures (a best speed of 0.07 has labels 0.00 to 0.08), nor run long.
void setFigureScale(QValueAxis* axis, double top, double least)
{
    if (!std::isfinite(top) || top < least)
        top = least;
    const double step = labelStep(top, 5, 0.001);
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    axis->setRange(0.0, std::ceil(top / step - 1e-9) * step);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

// One figure per round, numbered from `first` (round 1 is the oldest kept), with the best and the last
// of these rounds marked.
void plotFigure(QChart* chart, std::span<const game::RoundRecord> rounds, std::int64_t first, game::Figure figure,
    const QString& title)
{
    chart->removeAllSeries(); // deletes them
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis); // gives it back to us
        delete axis;
    }
    chart->setTitle(title);

    auto* line = new QLineSeries;
    line->setName(figure == game::Figure::Speed ? QCoreApplication::translate("HistoryWindow", "每轮速度")
                                                : QCoreApplication::translate("HistoryWindow", "每轮正确率"));
    line->setColor(kLineColor);
    line->setPointsVisible(rounds.size() < 60);
    const auto at = [&](std::size_t i) {
        return QPointF(static_cast<double>(first + static_cast<std::int64_t>(i)), game::figureOf(rounds[i], figure));
    };
    double top = 0.0;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(rounds.size()));
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        points.append(at(i));
        top = std::max(top, points.back().y());
    }
    line->replace(points);
    chart->addSeries(line);
    // Rounds aimed at the weak keys: a square on their points, and an entry in the legend, when there are any.
    QList<QPointF> weakKeyPoints;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        if (rounds[i].mode == game::RoundMode::WeakKeys)
            weakKeyPoints.append(at(i));
    }
    if (!weakKeyPoints.isEmpty()) {
        auto* weak = new QScatterSeries;
        weak->setName(QCoreApplication::translate("HistoryWindow", "薄弱键练习"));
        weak->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        weak->setMarkerSize(8);
        weak->setColor(kWeakKeysColor);
        weak->setBorderColor(kWeakKeysColor.darker(130));
        weak->replace(weakKeyPoints);
        chart->addSeries(weak);
    }
    const std::size_t best = *game::bestRound(rounds, figure);
    const std::size_t last = rounds.size() - 1;
    chart->addSeries(markSeries(
        QCoreApplication::translate("HistoryWindow", "最好（第 %1 轮）").arg(first + static_cast<std::int64_t>(best)),
        kBestColor, at(best)));
    chart->addSeries(markSeries(QCoreApplication::translate("HistoryWindow", "最近一轮"), kLastColor, at(last)));

    // Whole round numbers on the x axis, fewer of them the more digits they have; accuracy on a scale to
    // 100 %.
    const auto low = static_cast<double>(first - 1);
    const auto high = static_cast<double>(first + static_cast<std::int64_t>(rounds.size()));
    const int digits = static_cast<int>(std::to_string(first + static_cast<std::int64_t>(rounds.size())).size());
    auto* x = new QValueAxis;
    x->setTitleText(QCoreApplication::translate("HistoryWindow", "轮次"));
    x->setLabelFormat(QStringLiteral("%d"));
    x->setRange(low, high);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0.0);
    x->setTickInterval(labelStep(high - low, digits <= 2 ? 10 : digits <= 4 ? 6 : 4));
    auto* y = new QValueAxis;
    if (figure == game::Figure::Accuracy)
        setFigureScale(y, top, 100.0);
    else
        setFigureScale(y, top * 1.15, 0.001);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

QString newerText()
{
    return QCoreApplication::translate(
        "HistoryWindow", "记录文件是更新版本的 Zorvane 写的：这里不显示也不改动它，这次的练习也不记录");
}

// The totals over every round, and what stands between the file and what is shown.
QString summaryText(const game::HistorySnapshot& snapshot)
{
    const game::PracticeTotals& totals = snapshot.totals;
    QString text = QCoreApplication::translate("HistoryWindow", "共 %1 轮 · 发出 %2 个字符 · 击中 %3 个 · 练习时间 %4")
                       .arg(totals.rounds)
                       .arg(totals.launched)
                       .arg(totals.hits)
                       .arg(practiceTimeText(totals.durationMs));
    if (snapshot.waiting > 0)
        text += QCoreApplication::translate("HistoryWindow", " · 其中 %1 轮还没能存进记录文件").arg(snapshot.waiting);
    if (snapshot.busy)
        text += QCoreApplication::translate("HistoryWindow", " · 记录文件正被占用，这里可能不是最新的");
    if (snapshot.error)
        text += QCoreApplication::translate("HistoryWindow", " · 记录文件读不出来：%1")
                    .arg(QString::fromStdString(*snapshot.error));
    if (snapshot.newer)
        text += QStringLiteral(" · ") + newerText();
    return text;
}

QString weakestText(const std::vector<game::KeyRate>& weakest)
{
    if (weakest.empty())
        return QCoreApplication::translate("HistoryWindow", "最弱的键：还看不出来（一个键至少要出现 3 次）");
    QStringList keys;
    for (const game::KeyRate& rate : weakest) {
        keys << QStringLiteral("%1 %2%").arg(QChar(rate.key)).arg(std::lround(*rate.hitRate() * 100.0));
    }
    return QCoreApplication::translate("HistoryWindow", "最弱的键：") + keys.join(QStringLiteral(" · "));
}

} // namespace

QString practiceTimeText(std::int64_t ms)
{
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    if (hours > 0)
        return QCoreApplication::translate("HistoryWindow", "%1小时%2分%3秒").arg(hours).arg(minutes).arg(seconds % 60);
    if (minutes > 0)
        return QCoreApplication::translate("HistoryWindow", "%1分%2秒").arg(minutes).arg(seconds % 60);
    return QCoreApplication::translate("HistoryWindow", "%1秒").arg(seconds);
}

HistoryWindow::HistoryWindow(Source source, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_source(std::move(source))
    , m_totals(new QLabel(this))
    , m_note(new QLabel(this))
    , m_details(new QWidget(this))
    , m_speedChart(makeChartView(m_details, QStringLiteral("speedChart")))
    , m_accuracyChart(makeChartView(m_details, QStringLiteral("accuracyChart")))
    , m_keyboard(new KeyboardPicture(m_details))
    , m_weakest(new QLabel(m_details))
    , m_exportButton(new QPushButton(QCoreApplication::translate("HistoryWindow", "导出 CSV…"), this))
    , m_weakKeysButton(new QPushButton(QCoreApplication::translate("HistoryWindow", "练习薄弱键(&P)"), this))
{
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(QCoreApplication::translate("HistoryWindow", "练习记录"));
    m_totals->setObjectName(QStringLiteral("totals"));
    m_totals->setWordWrap(true); // a long summary (a longer language, a busy file) takes two lines
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_weakest->setObjectName(QStringLiteral("weakestKeys"));
    m_weakest->setWordWrap(true);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    m_weakKeysButton->setObjectName(QStringLiteral("weakKeysButton"));
    m_weakKeysButton->setVisible(static_cast<bool>(m_source.practiseWeakKeys));
    m_speedChart->setAccessibleName(QCoreApplication::translate("HistoryWindow", "每轮速度图"));
    m_accuracyChart->setAccessibleName(QCoreApplication::translate("HistoryWindow", "每轮正确率图"));
    m_keyboard->setAccessibleName(QCoreApplication::translate("HistoryWindow", "每个键的击中率"));
    auto* closeButton = new QPushButton(QCoreApplication::translate("HistoryWindow", "关闭"), this);

    auto* charts = new QHBoxLayout;
    charts->addWidget(m_speedChart);
    charts->addWidget(m_accuracyChart);
    auto* keys = new QVBoxLayout;
    auto* keysCaption = new QLabel(
        QCoreApplication::translate("HistoryWindow", "最近 %1 轮每个键的击中率：").arg(game::kRecentRounds), m_details);
    keys->addWidget(keysCaption);
    keys->addWidget(m_keyboard);
    auto* keysRow = new QHBoxLayout;
    keysRow->addLayout(keys);
    keysRow->addWidget(m_weakest, 1, Qt::AlignVCenter);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->addLayout(charts, 1);
    details->addLayout(keysRow);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_weakKeysButton);
    buttons->addStretch(1);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_totals);
    layout->addWidget(m_note, 1);
    layout->addWidget(m_details, 1);
    layout->addLayout(buttons);
    resize(800, 620);

    connect(m_exportButton, &QPushButton::clicked, this, &HistoryWindow::chooseExportFile);
    connect(m_weakKeysButton, &QPushButton::clicked, this, &HistoryWindow::practiseWeakKeys);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the window wherever in it the focus is, the charts included.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void HistoryWindow::reload()
{
    showHistory();
    m_source.requestSnapshot();
}

void HistoryWindow::setSource(Source source)
{
    m_source = std::move(source);
    m_weakKeysButton->setVisible(static_cast<bool>(m_source.practiseWeakKeys));
    reload();
}

void HistoryWindow::showSnapshot(game::HistorySnapshot snapshot)
{
    m_snapshot = std::move(snapshot);
    showHistory();
}

void HistoryWindow::exportFinished(const QString& path, const std::optional<QString>& error)
{
    m_exportButton->setEnabled(m_snapshot && !m_snapshot->recent.empty());
    if (error)
        QMessageBox::warning(
            this, windowTitle(), QCoreApplication::translate("HistoryWindow", "没能写出 %1：%2").arg(path, *error));
}

// The first showing fits the window into the screen's available area, over its parent if it has one.
void HistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* shown = screen()) {
            const QRect available = shown->availableGeometry();
            setGeometry(placeWithin(size(), minimumSizeHint(),
                parentWidget() != nullptr ? parentWidget()->frameGeometry() : available, available));
        }
    }
    reload();
}

void HistoryWindow::showHistory()
{
    const bool empty = !m_snapshot || m_snapshot->recent.empty();
    m_totals->setVisible(!empty);
    m_details->setVisible(!empty);
    m_note->setVisible(empty);
    m_exportButton->setEnabled(!empty);
    if (!m_snapshot) {
        m_note->setText(QCoreApplication::translate("HistoryWindow", "正在读取练习记录……"));
        return;
    }
    const game::HistorySnapshot& snapshot = *m_snapshot;
    if (empty && snapshot.error) {
        m_note->setText(QCoreApplication::translate("HistoryWindow", "练习记录读不出来：%1")
                            .arg(QString::fromStdString(*snapshot.error)));
        return;
    }
    if (empty && snapshot.newer) {
        m_note->setText(newerText() + QCoreApplication::translate("HistoryWindow", "。"));
        return;
    }
    if (empty && snapshot.busy) {
        m_note->setText(
            QCoreApplication::translate("HistoryWindow", "练习记录文件正被另一个程序占用，读到后就显示在这里。"));
        return;
    }
    if (empty) {
        m_note->setText(QCoreApplication::translate(
            "HistoryWindow", "还没有练习记录。点「开始」玩上一轮，这里就会画出你的速度和正确率。"));
        return;
    }
    const std::vector<game::RoundRecord>& rounds = snapshot.recent;
    const std::int64_t first = snapshot.totals.rounds - static_cast<std::int64_t>(rounds.size()) + 1;
    const QString recent = snapshot.totals.rounds > static_cast<std::int64_t>(rounds.size())
        ? QCoreApplication::translate("HistoryWindow", "，最近 %1 轮").arg(rounds.size())
        : QString();
    m_totals->setText(summaryText(snapshot));
    plotFigure(m_speedChart->chart(), rounds, first, game::Figure::Speed,
        QCoreApplication::translate("HistoryWindow", "速度（字/秒）") + recent);
    plotFigure(m_accuracyChart->chart(), rounds, first, game::Figure::Accuracy,
        QCoreApplication::translate("HistoryWindow", "正确率（%）") + recent);
    const auto rates = game::recentKeyRates(rounds);
    m_keyboard->setRates(rates);
    m_weakest->setText(weakestText(game::weakestKeys(rates)));
}

// The rates of the rounds shown (none yet: every key alike, so the draw is the normal round's).
void HistoryWindow::practiseWeakKeys()
{
    if (!m_source.practiseWeakKeys)
        return;
    const std::vector<game::RoundRecord> none;
    // Called from a copy: starting the round may give this window another source.
    const auto practise = m_source.practiseWeakKeys;
    practise(game::recentKeyRates(m_snapshot ? m_snapshot->recent : none));
}

void HistoryWindow::chooseExportFile()
{
    const QString path
        = QFileDialog::getSaveFileName(this, QCoreApplication::translate("HistoryWindow", "导出练习记录"),
            QDir::home().filePath(QCoreApplication::translate("HistoryWindow", "zorvane-练习记录.csv")),
            QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    m_exportButton->setEnabled(false);
    m_source.requestExport(path);
}

} // namespace ui
