// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/first_paint.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

// Watches every event of the application until one paints a widget of the window: the window's own
// region may be all covered by its children, which are painted without it.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(const QWidget& window, QObject& context, std::function<void()> then)
        : QObject(&context)
        , m_window(window)
        , m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == &m_window) {
            qApp->removeEventFilter(this);
            // Queued with this object as the context: gone with the context, the call is never made.
            QTimer::singleShot(0, this, [this] {
                const auto then = std::move(m_then);
                deleteLater();
                then();
            });
        }
        return false;
    }

private:
    const QWidget& m_window;
    std::function<void()> m_then;
};

} // namespace

void afterFirstPaint(const QWidget& window, QObject& context, std::function<void()> then)
{
    new FirstPaintWatch(window, context, std::move(then)); // a child of context, which deletes it
}

} // namespace app
