// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace ui {

// The window asks for two Windows faces by name. Linux has neither, so each is mapped on purpose to
// a Debian face that draws the same kind of text: 微软雅黑 (a CJK sans) to WenQuanYi Micro Hei (first
// its compiled-in cut, kCaptionFace) or Noto Sans CJK SC, Arial Black (a heavy Latin face) to DejaVu Sans at black
// weight. Call once after the QApplication exists; it also sets the default GUI font.
void installFontSubstitutions();

// The CJK face the window's controls ask for by name.
inline const QString kYaHei = QStringLiteral("微软雅黑");
// The face compiled into the program that draws it first: the characters of our own texts.
inline const QString kCaptionFace = QStringLiteral("Zorvane Captions");

// A font as the window's description requests it: face name, character height in pixels, weight.
// Heavy faces keep their heaviness even though the request says normal weight.
[[nodiscard]] QFont requestedFont(const QString& face, int pixelHeight, int weight = QFont::Normal);

// The default GUI font, for controls without a font of their own.
[[nodiscard]] QFont defaultGuiFont();

} // namespace ui
