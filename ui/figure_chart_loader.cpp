// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/figure_chart_loader.h"

#include <dlfcn.h>

namespace ui {

LoadedFigureCharts loadFigureCharts(const std::string& directory)
{
    if (directory.empty() || directory.front() != '/')
        return {nullptr,
            QStringLiteral("%1: the program's folder is not known").arg(QString::fromLatin1(kFigureChartModuleName))};
    const std::string path = directory + '/' + kFigureChartModuleName;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = ::dlerror();
        return {nullptr, QString::fromLocal8Bit(error != nullptr ? error : path.c_str())};
    }
    auto* entry = reinterpret_cast<FigureChartEntry*>(::dlsym(handle, kFigureChartEntryName));
    const FigureChartEntries* entries = entry != nullptr ? entry() : nullptr;
    if (entries == nullptr) {
        ::dlclose(handle);
        return {nullptr,
            QStringLiteral("%1: no %2").arg(QString::fromStdString(path), QString::fromLatin1(kFigureChartEntryName))};
    }
    return {entries, {}}; // the handle stays open: see the header
}

} // namespace ui
