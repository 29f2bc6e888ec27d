// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace ui {

// The program's texts are written in Simplified Chinese; translations/ holds the other languages as
// Qt Linguist sources, compiled at build time into the program (":/i18n/zorvane_<name>.qm").

// The translations compiled in, by name: "en", "zh_Hant".
[[nodiscard]] QStringList availableTranslations();

// The translation to show for the player's languages in order of preference (QLocale::uiLanguages,
// "en-US", "zh-Hant-TW", "C"): the first language that has one wins; Simplified Chinese (the texts
// as written) and the C locale end the search with none; a language with neither is passed over.
// An empty result means the texts as written.
[[nodiscard]] QString chooseTranslation(const QStringList& uiLanguages, const QStringList& available);

// Installs the translation for the system's languages (and Qt's own for its dialogs and menus, where
// the system has them) into the application. The skin engine, a library in the same process, reads its
// menu through the same translators. Returns the name installed, empty for the texts as written.
QString installInterfaceLanguage(QCoreApplication& application);

// Installs the named translation alone ("" takes every translation out); false when it is not there.
bool installTranslation(QCoreApplication& application, const QString& name);

} // namespace ui
