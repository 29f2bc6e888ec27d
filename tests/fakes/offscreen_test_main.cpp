// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The one main of the tests that need a QApplication: Qt's offscreen platform unless the environment
// names another (to watch a test on a display), and the program's own font choices.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/font_substitution.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
