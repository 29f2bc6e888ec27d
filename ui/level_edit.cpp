#include "ui/level_edit.h"

#include <QKeyEvent>

#include "ui/level_text.h"

namespace ui {

LevelEdit::LevelEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void LevelEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that type no printable character go through and do their usual edit: arrows, Home and End
    // (no text), Backspace and Delete (control characters) and shortcuts (Ctrl+V). A printable
    // character other than a digit is dropped without a sound.
    const QString text = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!text.isEmpty() && !shortcut) {
        for (const char32_t c : text.toUcs4()) {
            if (!acceptsTypedCharacter(c)) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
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
