#pragma once

#include <QLineEdit>

namespace ui {

// The level box 编辑框_级别设置: of the printable characters it accepts digits only, typed or
// committed by an input method (a full-width digit counts as its digit), and it normalises its text to
// 0..255 when it loses the focus (a popup such as its context menu taking the focus for a while does
// not count). Pasted text is not filtered; it is normalised on leaving.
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
