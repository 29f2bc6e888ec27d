// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "skin/window_decoration.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace skin {
namespace {

constexpr int kKeyboardMoveStep = 10; // pixels per arrow key while the window is being moved

} // namespace

WindowDecoration::WindowDecoration(QWidget* window, const Skin& skin)
    : m_window(window)
    , m_skin(skin)
{
    makeFrameless();
    m_window->setMouseTracking(true); // hover over the caption buttons; children keep their own tracking
    m_window->installEventFilter(this);
    m_systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), m_window, [this] {
        const auto bar = layout();
        showSystemMenu(m_window->mapToGlobal(QPoint(bar.icon.left(), bar.caption.bottom() + 1)));
    });
    m_closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), m_window, [this] { m_window->close(); });
    refresh();
}

WindowDecoration::~WindowDecoration()
{
    delete m_systemMenu.data();
    delete m_systemMenuKey.data();
    delete m_closeKey.data();
    if (!m_window)
        return;
    if (m_movingFromMenu)
        endMove();
    m_window->removeEventFilter(this);
}

void WindowDecoration::refresh()
{
    if (!m_window)
        return;
    const auto& m = m_skin.metrics;
    m_window->setContentsMargins(m.borderLeft, m.borderTop + m.captionHeight, m.borderRight, m.borderBottom);
    m_window->update();
}

void WindowDecoration::makeFrameless()
{
    const Qt::WindowFlags flags = m_window->windowFlags() | Qt::FramelessWindowHint;
    if (QWindow* handle = m_window->windowHandle()) {
        // The native window exists already (possibly shown): change its flags in place rather than
        // through setWindowFlags, which would recreate and hide it.
        m_window->overrideWindowFlags(flags);
        handle->setFlags(flags);
        return;
    }
    m_window->setWindowFlags(flags);
}

bool WindowDecoration::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        return false; // the window paints whatever it paints itself on top, inside its margins
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        return layout().caption.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    case QEvent::ContextMenu:
        return contextMenu(static_cast<QContextMenuEvent*>(event));
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::Leave:
        setHovered(CaptionButton::None);
        return false;
    case QEvent::ActivationChange:
        m_window->update(); // the borders change color with the caption
        return false;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
        updateCaption();
        return false;
    default:
        return false;
    }
}

void WindowDecoration::paint()
{
    QPainter painter(m_window);
    FrameState state;
    state.windowSize = m_window->size();
    state.active = m_window->isActiveWindow();
    state.hovered = m_hovered;
    state.pressed = m_pressed;
    state.title = m_window->windowTitle();
    state.icon = m_window->windowIcon();
    state.font = m_window->font();
    paintFrame(painter, m_skin, state);
}

bool WindowDecoration::mousePress(QMouseEvent* event)
{
    if (m_movingFromMenu) {
        endMove(); // a click puts the window down where it is
        return true;
    }
    const auto bar = layout();
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !bar.caption.contains(point))
        return false;
    m_pressed = bar.buttonAt(point);
    if (m_pressed != CaptionButton::None) {
        updateCaption();
        return true;
    }
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return true;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - m_window->pos();
    return true;
}

bool WindowDecoration::mouseMove(QMouseEvent* event)
{
    if (m_dragging || m_movingFromMenu) {
        m_window->move(event->globalPosition().toPoint() - m_dragOffset);
        return true;
    }
    setHovered(layout().buttonAt(event->position().toPoint()));
    return false;
}

bool WindowDecoration::mouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (m_dragging) {
        m_dragging = false;
        return true;
    }
    const CaptionButton pressed = std::exchange(m_pressed, CaptionButton::None);
    if (pressed == CaptionButton::None)
        return false;
    updateCaption();
    // A click counts only when the button is released over the button it was pressed on.
    if (layout().buttonAt(event->position().toPoint()) != pressed)
        return true;
    if (pressed == CaptionButton::Minimise)
        m_window->showMinimized();
    else
        m_window->close();
    return true;
}

bool WindowDecoration::contextMenu(QContextMenuEvent* event)
{
    const auto bar = layout();
    if (event->reason() != QContextMenuEvent::Mouse || !bar.caption.contains(event->pos())
        || bar.buttonAt(event->pos()) != CaptionButton::None)
        return false;
    showSystemMenu(event->globalPos());
    return true;
}

// While the window follows the mouse after Move: Enter puts it down, Esc takes it back to where it
// was, the arrow keys move it step by step.
bool WindowDecoration::keyPress(QKeyEvent* event)
{
    if (!m_movingFromMenu)
        return false;
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Escape:
        m_window->move(m_positionBeforeMove);
        endMove();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endMove();
        return true;
    case Qt::Key_Left:
        step = QPoint(-kKeyboardMoveStep, 0);
        break;
    case Qt::Key_Right:
        step = QPoint(kKeyboardMoveStep, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -kKeyboardMoveStep);
        break;
    case Qt::Key_Down:
        step = QPoint(0, kKeyboardMoveStep);
        break;
    default:
        return true; // the window is being moved: no other key reaches its controls
    }
    m_window->move(m_window->pos() + step);
    QCursor::setPos(QCursor::pos() + step);
    return true;
}

void WindowDecoration::showSystemMenu(QPoint globalPosition)
{
    if (!m_systemMenu) {
        m_systemMenu = new QMenu(m_window);
        m_systemMenu->setObjectName(QStringLiteral("systemMenu"));
        // The engine carries no translations: it lives in the program's process and reads its texts
        // through the translators the program has installed in the application (its own Linguist sources
        // hold this context too).
        const auto add = [this](const char* text, auto routine) {
            connect(m_systemMenu->addAction(QCoreApplication::translate("WindowDecoration", text)), &QAction::triggered,
                this, routine);
        };
        // Move waits until the menu has gone, so that the window can take the mouse.
        add(QT_TRANSLATE_NOOP("WindowDecoration", "移动(&M)"),
            [this] { QTimer::singleShot(0, this, [this] { startMove(); }); });
        add(QT_TRANSLATE_NOOP("WindowDecoration", "最小化(&N)"), [this] { m_window->showMinimized(); });
        m_systemMenu->addSeparator();
        add(QT_TRANSLATE_NOOP("WindowDecoration", "关闭(&C)\tAlt+F4"), [this] { m_window->close(); });
    }
    m_systemMenu->popup(globalPosition);
}

void WindowDecoration::startMove()
{
    if (!m_window || m_movingFromMenu)
        return;
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // No desktop to move it: the window follows the mouse from the middle of its title until a click.
    m_positionBeforeMove = m_window->pos();
    const QPoint grip = m_window->mapToGlobal(layout().title.center());
    QCursor::setPos(grip);
    m_dragOffset = grip - m_window->pos();
    m_movingFromMenu = true;
    m_window->grabMouse(Qt::SizeAllCursor);
    m_window->grabKeyboard();
}

void WindowDecoration::endMove()
{
    m_movingFromMenu = false;
    m_window->releaseMouse();
    m_window->releaseKeyboard();
}

void WindowDecoration::setHovered(CaptionButton button)
{
    if (button == m_hovered)
        return;
    m_hovered = button;
    updateCaption();
}

void WindowDecoration::updateCaption() { m_window->update(layout().caption); }

CaptionLayout WindowDecoration::layout() const { return captionLayout(m_skin.metrics, m_window->width()); }

} // namespace skin
