// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "skin/frame_painter.h"
#include "skin/skin.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QShortcut;

namespace skin {

// Gives one top-level window the skin's caption and frame: the window loses the desktop's frame, its
// contents margins make room for the skin's, and this filter paints them and handles their mouse clicks.
// The host keeps its controls inside the contents margins, so its outer size includes the skin's frame.
// The caption keeps the system menu the desktop's frame would have had (Move, Minimise, Close): a
// right click on the caption or Alt+Space opens it.
class WindowDecoration : public QObject {
public:
    WindowDecoration(QWidget* window, const Skin& skin);
    WindowDecoration(QWidget*, const Skin&&) = delete; // the skin is kept: no temporary
    ~WindowDecoration() override;

    WindowDecoration(const WindowDecoration&) = delete;
    WindowDecoration& operator=(const WindowDecoration&) = delete;

    [[nodiscard]] QWidget* window() const { return m_window; }

    // Sets flags and margins from the skin again, after the skin has changed.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeFrameless();
    void paint();
    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool contextMenu(QContextMenuEvent* event);
    bool keyPress(QKeyEvent* event);
    void showSystemMenu(QPoint globalPosition);
    void startMove();
    void endMove();
    void setHovered(CaptionButton button);
    void updateCaption();
    [[nodiscard]] CaptionLayout layout() const;

    QPointer<QWidget> m_window;
    const Skin& m_skin;
    CaptionButton m_hovered = CaptionButton::None;
    CaptionButton m_pressed = CaptionButton::None;
    bool m_dragging = false; // moving the window by hand, where the desktop cannot move it for us
    bool m_movingFromMenu = false; // Move chosen in the system menu: the window follows the mouse
    QPoint m_dragOffset;
    QPoint m_positionBeforeMove;
    // Made by this library, so they go with the decoration, before the library's code can go.
    QPointer<QMenu> m_systemMenu;
    QPointer<QShortcut> m_systemMenuKey;
    QPointer<QShortcut> m_closeKey;
};

} // namespace skin
