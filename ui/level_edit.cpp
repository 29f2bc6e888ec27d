// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/level_edit.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include "ui/level_text.h"

namespace ui {

namespace {

// Every change of the text passes here, whichever way it came; pasting and dropping have no hook of
// their own in QLineEdit. The digits are kept and the rest dropped, the caret staying after the digits
// it followed. (Typed and committed text reaches here already filtered, so it keeps its undo steps.)
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        const QString digits = QString::fromStdString(committedDigits(input.toStdU32String()));
        if (digits != input) {
            position = static_cast<int>(committedDigits(input.left(position).toStdU32String()).size());
            input = digits;
        }
        return Acceptable;
    }
};

} // namespace

LevelEdit::LevelEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setValidator(new DigitsOnly(this));
}

void LevelEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that type no printable character go through and do their usual edit: arrows, Home and End
    // (no text), Backspace and Delete (control characters) and shortcuts (Ctrl+V). A full-width digit
    // types its digit; any other printable character than a digit is dropped without a sound.
    const QString text = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!text.isEmpty() && !shortcut) {
        const std::u32string typed = text.toStdU32String();
        if (!std::ranges::all_of(typed, acceptsTypedCharacter)) {
            if (const QString digits = QString::fromStdString(committedDigits(typed)); !digits.isEmpty())
                insert(digits);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// Text composed with a dead key or Compose, or chosen in an input method, arrives here rather than as
// a key: the same digits-only rule holds for it.
void LevelEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString digits = QString::fromStdString(committedDigits(commit.toStdU32String()));
    if (digits == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(digits, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&kept);
    event->accept();
}

void LevelEdit::focusOutEvent(QFocusEvent* event)
{
    // Opening a popup (the box's own context menu) is not leaving the box: the focus comes back.
    if (event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    const QString normalised = QString::fromStdString(normalisedLevelText(text().toStdString()));
    if (normalised != text()) {
        const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
        setText(normalised);
        setCursorPosition(qMin(caret, static_cast<int>(normalised.size())));
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace ui
