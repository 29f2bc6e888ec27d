// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the charts' module: the one the build makes gives its charts; every other place gives one line
// that names the file and what failed, and no entries.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtCharts/QChartView>

#include <memory>
#include <string>

#include "ui/figure_chart_loader.h"

namespace {

TEST(FigureChartLoaderTest, TheBuiltModuleMakesChartViews)
{
    const ui::LoadedFigureCharts loaded = ui::loadFigureCharts(ZORVANE_FIGURE_CHART_DIR);
    ASSERT_NE(loaded.entries, nullptr) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.isEmpty());
    QWidget parent;
    QWidget* view = loaded.entries->makeView(&parent, QStringLiteral("chart"));
    ASSERT_NE(qobject_cast<QChartView*>(view), nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("chart"));
    EXPECT_EQ(view->parent(), &parent);
    // Loaded a second time, the same module gives the same entries.
    EXPECT_EQ(ui::loadFigureCharts(ZORVANE_FIGURE_CHART_DIR).entries, loaded.entries);
}

TEST(FigureChartLoaderTest, AnyOtherPlaceGivesOneLineNamingTheFile)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string empty = scratch.filePath(QStringLiteral("empty")).toStdString();
    const std::string notElf = scratch.filePath(QStringLiteral("not-elf")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(empty)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(notElf)));
    QFile text(QString::fromStdString(notElf + "/figure_charts.so"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a shared object\n");
    text.close();

    const struct {
        std::string directory;
        std::string named; // what the line must name
    } cases[] = {
        {"", "figure_charts.so: the program's folder is not known"},
        {"build/default/app", "figure_charts.so: the program's folder is not known"}, // relative: never searched
        {empty, empty + "/figure_charts.so"},
        {notElf, notElf + "/figure_charts.so"},
        {ZORVANE_MODULE_WITHOUT_ENTRY_DIR,
            ZORVANE_MODULE_WITHOUT_ENTRY_DIR "/figure_charts.so: no zorvaneFigureCharts"},
    };
    for (const auto& c : cases) {
        const ui::LoadedFigureCharts loaded = ui::loadFigureCharts(c.directory);
        EXPECT_EQ(loaded.entries, nullptr) << c.directory;
        EXPECT_TRUE(loaded.error.contains(QString::fromStdString(c.named))) << loaded.error.toStdString();
        EXPECT_FALSE(loaded.error.contains(u'\n')) << loaded.error.toStdString();
    }
}

} // namespace
