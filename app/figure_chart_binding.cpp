// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/figure_chart_binding.h"

#include <map>
#include <memory>

#include "platform/system/library_binding.h"

namespace app {
namespace {

// One line: the loader's own messages are folded where they break.
QString oneLine(const std::string& text)
{
    QString line = QString::fromStdString(text);
    line.replace(u'\n', u' ');
    return line;
}

struct BoundCharts {
    std::unique_ptr<platform::LibraryBinding> binding;
    ui::FigureCharts charts;
};

ui::FigureCharts bind(platform::LibraryBinding& binding, const std::string& directory)
{
    const auto entry = binding.entryAs<ui::FigureChartEntry>();
    if (!entry)
        return {nullptr, oneLine(entry.error())};
    if (const ui::FigureChartEntries* entries = (*entry)())
        return {entries, {}};
    return {nullptr,
        QStringLiteral("%1/%2: its entry %3 gave no charts")
            .arg(QString::fromStdString(directory), QString::fromLatin1(ui::kFigureChartModuleName),
                QString::fromLatin1(ui::kFigureChartEntryName))};
}

} // namespace

ui::FigureCharts bindFigureCharts(const std::string& directory)
{
    if (directory.empty() || directory.front() != '/')
        return {nullptr,
            QStringLiteral("%1: the program's folder is not known")
                .arg(QString::fromLatin1(ui::kFigureChartModuleName))};
    // Left for the process to end with, on purpose: see the header. Reached from the GUI thread alone.
    static auto& bound = *new std::map<std::string, BoundCharts>;
    auto [at, added] = bound.try_emplace(directory);
    if (added) {
        at->second.binding = std::make_unique<platform::LibraryBinding>(
            directory, ui::kFigureChartModuleName, ui::kFigureChartEntryName);
        at->second.binding->setSearchPath({}); // the program's folder alone
        at->second.charts = bind(*at->second.binding, directory);
    }
    return at->second.charts;
}

} // namespace app
