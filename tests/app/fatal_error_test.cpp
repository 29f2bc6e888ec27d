// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// An exception that escapes a handler of the running program ends it as a fatal error: the message
// box, dismissed here with Esc as a person would, a line on stderr and exit code -1; out of memory, the
// line alone.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "app/exit_routines.h"
#include "app/fatal_error.h"
#include "ui/interface_language.h"

namespace {

void runLoopThatRaises(const std::function<void()>& raise, bool crashInTheBox = false, const char* language = "")
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "app_fatal_tests";
    char* argv[] = {name, nullptr};
    app::Application application(argc, argv);
    ui::installTranslation(application, QString::fromUtf8(language));
    app::ExitRoutines routines;
    app::dropOnFatalError(&routines);
    routines.add("release", [] { std::fputs("exit routine ran\n", stderr); });
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [crashInTheBox] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            std::fputs("box shown\n", stderr);
            if (const auto* message = qobject_cast<QMessageBox*>(box))
                std::fprintf(
                    stderr, "box says: %s | %s\n", qPrintable(message->text()), qPrintable(message->informativeText()));
            if (crashInTheBox)
                std::raise(SIGSEGV);
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    answer.start(20);
    QTimer::singleShot(0, &application, raise);
    QApplication::exec();
    routines.runAll();
}

struct Escaping {
    const char* name;
    std::function<void()> raise;
    const char* stderrPattern;
};

TEST(FatalErrorDeathTest, ExceptionEscapingAHandlerShowsTheBoxAndExitsWithMinusOne)
{
    const Escaping cases[] = {
        {"exception", [] { throw std::runtime_error("no way on"); },
            "zorvane: fatal error: unexpected failure: no way on\n.*box shown"},
        {"anything", [] { throw 42; }, "zorvane: fatal error: unexpected failure\n.*box shown"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(runLoopThatRaises(c.raise), testing::ExitedWithCode(255), c.stderrPattern) << c.name;
}

// In a translated language the box says what happened in the player's words, with the line of stderr
// below it; in the program's own language it shows the line alone, as it always has.
TEST(FatalErrorDeathTest, TheBoxSpeaksThePlayersLanguage)
{
    const auto raise = [] { throw std::runtime_error("no way on"); };
    EXPECT_EXIT(runLoopThatRaises(raise, false, "en"), testing::ExitedWithCode(255),
        "box says: Zorvane has met an error it cannot go on from and has to end. \\| unexpected failure: no way on");
    EXPECT_EXIT(
        runLoopThatRaises(raise), testing::ExitedWithCode(255), "box says: unexpected failure: no way on \\| \n");
}

// Out of memory, the box would need more memory than there is: the line alone, and no box.
TEST(FatalErrorDeathTest, MemoryExhaustedIsTheLineAloneWithoutABox)
{
    EXPECT_EXIT(runLoopThatRaises([] { throw std::bad_alloc(); }), testing::ExitedWithCode(255),
        "zorvane: fatal error: memory exhausted\n$");
}

// The libraries that make the box may crash when memory is short: the end is still -1 and the line.
TEST(FatalErrorDeathTest, ACrashWhileTheBoxIsUpEndsWithMinusOneAfterTheLine)
{
    EXPECT_EXIT(runLoopThatRaises([] { throw std::runtime_error("no way on"); }, true), testing::ExitedWithCode(255),
        "zorvane: fatal error: unexpected failure: no way on\n.*box shown");
}

} // namespace
