// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace app {

// The one writer of the program's lines on stderr: "zorvane: <lead><line>\n". Every line the program
// says there (the history's, the sound's, the fatal error's) goes through it; the layers below hand their
// lines to app/ through report callbacks and never write to stderr themselves. The line goes out in one
// write, so lines of different threads never run into each other, and nothing is allocated: the fatal
// error of exhausted memory is written here too. A stderr that is closed or whose reader has gone loses
// the line, and nothing else happens.
void writeDiagnosticLine(std::string_view lead, std::string_view line);
inline void writeDiagnosticLine(std::string_view line) { writeDiagnosticLine({}, line); }

// For the report callbacks of platform/, which hand a std::string.
inline void reportDiagnosticLine(const std::string& line) { writeDiagnosticLine(line); }

} // namespace app
