// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Binding the charts' module: the one the build makes gives its charts; every other place gives one line
// that names the file and what failed, and no entries.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtCharts/QChartView>

#include <cstdlib>
#include <string>

#include "app/figure_chart_binding.h"

namespace {

TEST(FigureChartBinding, TheBuiltModuleMakesChartViews)
{
    const ui::FigureCharts charts = app::bindFigureCharts(ZORVANE_FIGURE_CHART_DIR);
    ASSERT_NE(charts.entries, nullptr) << charts.error.toStdString();
    EXPECT_TRUE(charts.error.isEmpty());
    QWidget parent;
    QWidget* view = charts.entries->makeView(&parent, QStringLiteral("chart"));
    ASSERT_NE(qobject_cast<QChartView*>(view), nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("chart"));
    EXPECT_EQ(view->parent(), &parent);
    // Asked a second time, the same module gives the same entries.
    EXPECT_EQ(app::bindFigureCharts(ZORVANE_FIGURE_CHART_DIR).entries, charts.entries);
}

TEST(FigureChartBinding, AnyOtherPlaceGivesOneLineNamingTheFile)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const auto folder = [&](const char* name) {
        const QString path = scratch.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path)) << name;
        return path.toStdString();
    };
    const std::string empty = folder("empty");
    const std::string notElf = folder("not-elf");
    const std::string linked = folder("linked");
    QFile text(QString::fromStdString(notElf + "/figure_charts.so"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("a text named as the module, longer than the header an ELF file would start with\n");
    text.close();
    ASSERT_TRUE(text.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    // The very module the build makes, reached through a link: the binding takes the file itself or none.
    ASSERT_TRUE(QFile::link(QStringLiteral(ZORVANE_FIGURE_CHART_DIR "/figure_charts.so"),
        QString::fromStdString(linked + "/figure_charts.so")));

    const struct {
        std::string directory;
        std::string named; // what the line must say
    } cases[] = {
        {"", "figure_charts.so: the program's folder is not known"},
        {"build/default/app", "figure_charts.so: the program's folder is not known"}, // relative: never searched
        {empty, empty + "/figure_charts.so: No such file or directory"},
        {notElf, notElf + "/figure_charts.so is not a shared library for this machine"},
        {linked, linked + "/figure_charts.so is a symbolic link"},
        {ZORVANE_MODULE_WITHOUT_ENTRY_DIR,
            ZORVANE_MODULE_WITHOUT_ENTRY_DIR "/figure_charts.so: undefined symbol: zorvaneFigureCharts"},
        {ZORVANE_MODULE_WITH_EMPTY_ENTRY_DIR,
            ZORVANE_MODULE_WITH_EMPTY_ENTRY_DIR "/figure_charts.so: its entry zorvaneFigureCharts gave no charts"},
    };
    for (const auto& c : cases) {
        const ui::FigureCharts charts = app::bindFigureCharts(c.directory);
        EXPECT_EQ(charts.entries, nullptr) << c.directory;
        EXPECT_TRUE(charts.error.contains(QString::fromStdString(c.named))) << charts.error.toStdString();
        EXPECT_FALSE(charts.error.contains(u'\n')) << charts.error.toStdString();
    }
}

// Only the program's folder counts: a module on the dynamic loader's search path is not taken in its
// place. Run with LD_LIBRARY_PATH naming the folder of the module the build makes (the ctest entry
// ".on_library_path"); elsewhere it has nothing to show.
TEST(FigureChartBinding, OnLibraryPathAModuleThereIsNotTaken)
{
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    if (libraryPath == nullptr || std::string(libraryPath) != ZORVANE_FIGURE_CHART_DIR)
        GTEST_SKIP() << "LD_LIBRARY_PATH does not name " << ZORVANE_FIGURE_CHART_DIR;
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const ui::FigureCharts charts = app::bindFigureCharts(empty.path().toStdString());
    EXPECT_EQ(charts.entries, nullptr);
    EXPECT_TRUE(charts.error.contains(empty.filePath(QStringLiteral("figure_charts.so: No such file or directory"))))
        << charts.error.toStdString();
}

} // namespace
