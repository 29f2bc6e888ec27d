// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/figure_chart.h"

#include <algorithm>
#include <cmath>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QCoreApplication>

namespace ui {

namespace {

const QColor kLineColor(0x14, 0x96, 0x7a);
const QColor kBestColor(0xe0, 0x8a, 0x00);
const QColor kLastColor(0xc0, 0x20, 0x20);
const QColor kWeakKeysColor(0x6a, 0x3d, 0xc8);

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

} // namespace

QChartView* makeFigureChartView(QWidget* parent, const QString& name)
{
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(220, 150);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->chart()->setMargins(QMargins(4, 4, 4, 4));
    return view;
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

} // namespace ui
