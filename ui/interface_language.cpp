// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/interface_language.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

const QString kTranslationFolder = QStringLiteral(":/i18n");

// Names a translation of the locale could carry, most particular first: zh_Hant_TW, zh_Hant, zh_TW, zh.
QStringList candidateNames(const QLocale& locale)
{
    const QString language = QLocale::languageToCode(locale.language());
    const QString script = QLocale::scriptToCode(locale.script());
    const QString territory = QLocale::territoryToCode(locale.territory());
    QStringList names;
    const auto add = [&names](const QString& name) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    if (!script.isEmpty() && !territory.isEmpty())
        add(language + u'_' + script + u'_' + territory);
    if (!script.isEmpty())
        add(language + u'_' + script);
    if (!territory.isEmpty())
        add(language + u'_' + territory);
    add(language);
    return names;
}

bool isTextsAsWritten(const QLocale& locale)
{
    return locale.language() == QLocale::C
        || (locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript);
}

// The translators installed here are the application's children under these names: one of ours, one
// of Qt's. A new one replaces the old, never stacks on it.
const QString kOwnTranslator = QStringLiteral("zorvaneTranslator");
const QString kQtTranslator = QStringLiteral("qtTranslator");

void replace(QCoreApplication& application, const QString& slot, QTranslator* next)
{
    if (auto* old = application.findChild<QTranslator*>(slot, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    if (next) {
        next->setObjectName(slot);
        next->setParent(&application);
        QCoreApplication::installTranslator(next);
    }
}

} // namespace

QStringList availableTranslations()
{
    // Matched by hand, not by a name filter: Qt matches a wildcard through its regular expressions, whose
    // library (half a megabyte resident) the program otherwise never touches.
    const QLatin1StringView prefix("zorvane_");
    const QLatin1StringView suffix(".qm");
    QStringList names;
    for (const QString& file : QDir(kTranslationFolder).entryList(QDir::Files, QDir::Name)) {
        if (file.size() > prefix.size() + suffix.size() && file.startsWith(prefix) && file.endsWith(suffix))
            names << file.sliced(prefix.size(), file.size() - prefix.size() - suffix.size());
    }
    return names;
}

QString chooseTranslation(const QStringList& uiLanguages, const QStringList& available)
{
    for (const QString& tag : uiLanguages) {
        const QLocale locale(tag);
        if (isTextsAsWritten(locale))
            return {};
        for (const QString& name : candidateNames(locale)) {
            if (available.contains(name))
                return name;
        }
    }
    return {};
}

bool installTranslation(QCoreApplication& application, const QString& name)
{
    if (name.isEmpty()) {
        replace(application, kOwnTranslator, nullptr);
        replace(application, kQtTranslator, nullptr);
        return true;
    }
    auto own = std::make_unique<QTranslator>();
    if (!own->load(QStringLiteral("zorvane_") + name, kTranslationFolder))
        return false;
    replace(application, kOwnTranslator, own.release());
    // Qt's own texts (the level box's context menu, the buttons of message boxes and file dialogs), where
    // the system carries them for this language; otherwise they stay as Qt writes them.
    auto qt = std::make_unique<QTranslator>();
    const bool found = qt->load(QLocale(name), QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    replace(application, kQtTranslator, found ? qt.release() : nullptr);
    return true;
}

QString installInterfaceLanguage(QCoreApplication& application)
{
    QString name = chooseTranslation(QLocale::system().uiLanguages(), availableTranslations());
    if (!installTranslation(application, name))
        return {};
    return name;
}

} // namespace ui
