// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace app {

// The program's application object. Every event reaches its handler through notify; an exception
// that escapes a handler (memory exhausted, or any other) ends the program there as a fatal error
// instead of tearing through the window framework's event loop.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace app
