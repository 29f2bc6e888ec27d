// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/font_substitution.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include <span>

namespace ui {

// WenQuanYi Micro Hei cut down at build time to the characters of our own texts, as "Zorvane Captions".
std::span<const unsigned char> captionFaceFile();

namespace {

const QString kArialBlack = QStringLiteral("Arial Black");

// Drawing from the 5 MB system file kept about 3 MB of it resident (the kernel reads 64 KB around each
// glyph); the compiled-in subset holds the same outlines for our captions. Whatever it lacks, such as
// text a player types, comes from the system faces after it.
QStringList cjkFaces()
{
    return {kCaptionFace, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
}

QStringList heavyLatinFaces() { return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}; }

} // namespace

void installFontSubstitutions()
{
    const auto face = captionFaceFile();
    QFontDatabase::addApplicationFontFromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), static_cast<qsizetype>(face.size())));
    QFont::insertSubstitutions(kYaHei, cjkFaces());
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), cjkFaces());
    QFont::insertSubstitutions(kArialBlack, heavyLatinFaces());
    QApplication::setFont(defaultGuiFont());
}

QFont requestedFont(const QString& face, int pixelHeight, int weight)
{
    QFont font;
    if (face == kYaHei) {
        font.setFamilies(cjkFaces());
    } else if (face == kArialBlack) {
        font.setFamilies(heavyLatinFaces());
        weight = QFont::Black; // the face is heavy by design, whatever weight the request names
    } else {
        font.setFamily(face);
    }
    font.setPixelSize(pixelHeight);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont defaultGuiFont()
{
    // A plain sans for Latin text that falls back to the CJK face for Chinese captions.
    QFont font;
    font.setFamilies(QStringList {QStringLiteral("DejaVu Sans")} + cjkFaces());
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace ui
