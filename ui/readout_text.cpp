// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/readout_text.h"

#include <string_view>

#include <QCoreApplication>

#include "game/scoreboard.h"

namespace ui {

namespace {

// The texts of the units, with the number as %1; the translations may put a space between.
constexpr const char* kSecondsFormat = QT_TRANSLATE_NOOP("Readout", "%1秒");
constexpr const char* kSpeedFormat = QT_TRANSLATE_NOOP("Readout", "%1字/秒");

QString withUnit(const std::string& utf8, std::string_view unit, const char* format)
{
    if (!std::string_view(utf8).ends_with(unit))
        return QString::fromStdString(utf8);
    const QString number = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size() - unit.size()));
    // Inserted as a string: the number is never formatted again by a locale.
    return QCoreApplication::translate("Readout", format).arg(number);
}

} // namespace

QString readoutText(game::Readout readout, const std::string& utf8)
{
    using enum game::Readout;
    switch (readout) {
    case PracticeTime:
        return withUnit(utf8, game::kSecondsUnit, kSecondsFormat);
    case Speed:
        return withUnit(utf8, game::kSpeedUnit, kSpeedFormat);
    case PracticeCount:
    case Accuracy:
        break;
    }
    return QString::fromStdString(utf8);
}

} // namespace ui
