// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace ui {

// The level box 编辑框_级别设置: of the printable characters it accepts digits only, typed or
// committed by an input method (a full-width digit counts as its digit); of text pasted (Ctrl+V,
// Shift+Insert, the context menu, the middle button) or dropped it keeps the digits alone, the same
// way, every other character dropped, control characters and direction marks included. It normalises
// its text to 0..255 when it loses the focus (a popup such as its context menu taking the focus for a
// while does not count).
class LevelEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LevelEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace ui
