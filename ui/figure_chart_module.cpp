// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The module's entry (ui/figure_chart_module.h): the only symbol it exports.
#include "ui/figure_chart_module.h"

#include <type_traits>

#include <QtCharts/QChartView>

#include "ui/figure_chart.h"

namespace {

QWidget* makeView(QWidget* parent, const QString& name) { return ui::makeFigureChartView(parent, name); }

void plot(QWidget* view, std::span<const game::RoundRecord> rounds, std::int64_t first, game::Figure figure,
    const QString& title)
{
    ui::plotFigure(static_cast<QChartView*>(view)->chart(), rounds, first, figure, title);
}

constexpr ui::FigureChartEntries kEntries {makeView, plot};

} // namespace

extern "C" Q_DECL_EXPORT const ui::FigureChartEntries* zorvaneFigureCharts() { return &kEntries; }

static_assert(std::is_same_v<decltype(zorvaneFigureCharts), ui::FigureChartEntry>);
