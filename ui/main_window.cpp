// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include <array>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/level_edit.h"
#include "ui/period_timer.h"
#include "ui/readout_text.h"
#include "ui/stage_view.h"
#include "ui/window_placement.h"

namespace ui {

MainWindow::MainWindow()
    : QWidget(nullptr,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_client(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Zorvane"));
    setFixedSize(kOuterWidth, kOuterHeight);
    setBackgroundRole(QPalette::Window); // the button face
    setAutoFillBackground(true);

    m_client->setObjectName(QStringLiteral("client"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_client);
    m_controls = createWindowControls(m_client);

    connect(m_controls.startButton, &QPushButton::clicked, this, &MainWindow::startClicked);
    connect(m_controls.stopButton, &QPushButton::clicked, this, &MainWindow::stopClicked);
    connect(m_controls.clock, &PeriodTimer::ticked, this, &MainWindow::clockTicked);
    // The window looks at the keys addressed to itself and its focusable controls before they do.
    // Keys for other windows (a context menu, a message box) are theirs: Esc closes those.
    installEventFilter(this);
    for (QWidget* control : focusCycle())
        control->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::showCentred()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(centredPlacement(screen->availableGeometry(), QSize(kOuterWidth, kOuterHeight)));
    show();
}

std::string MainWindow::levelText() const { return m_controls.levelBox->text().toStdString(); }

void MainWindow::setClockPeriod(int ms) { m_controls.clock->setPeriod(ms); }

void MainWindow::focusStage()
{
    // Posted, not done at once: a focus change runs the focus handlers (the level box normalises its
    // text on leaving), and none of them may run in the middle of a stage tick.
    if (m_stageFocusAsked)
        return;
    m_stageFocusAsked = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_stageFocusAsked = false;
            m_controls.stage->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void MainWindow::setCaption(game::Readout readout, const std::string& utf8)
{
    if (QLabel* label = readoutLabel(readout))
        label->setText(readoutText(readout, utf8));
}

QLabel* MainWindow::readoutLabel(game::Readout readout) const
{
    using enum game::Readout;
    switch (readout) {
    case PracticeCount:
        return m_controls.practiceCount;
    case PracticeTime:
        return m_controls.practiceTime;
    case Accuracy:
        return m_controls.accuracy;
    case Speed:
        return m_controls.speed;
    }
    return nullptr; // not a read-out: nothing is written
}

std::array<QWidget*, 4> MainWindow::focusCycle() const
{
    return {m_controls.stage, m_controls.startButton, m_controls.stopButton, m_controls.levelBox};
}

bool MainWindow::focusNextPrevChild(bool next)
{
    const std::array<QWidget*, 4> cycle = focusCycle();
    const auto count = static_cast<int>(cycle.size());
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (cycle[i] == focusWidget())
            index = i;
    }
    if (index < 0)
        index = next ? -1 : 0;
    for (int step = 1; step <= count; ++step) {
        QWidget* candidate = cycle[((index + (next ? step : -step)) % count + count) % count];
        if (candidate->isVisible() && candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Watched are only the window and its focusable controls: Esc closes the window from any of them,
    // F2 asks for the practice record.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key == Qt::Key_F2) {
        emit historyRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Where the desktop draws a frame, the 690 x 534 include it: shrink the client area once the
    // frame is known. Without a frame (or with a skin's own) nothing changes.
    QTimer::singleShot(0, this, &MainWindow::fitOuterSizeToFrame);
}

void MainWindow::fitOuterSizeToFrame()
{
    const QSize frame = frameGeometry().size();
    const QSize inner = geometry().size();
    if (frame == inner || frame.width() < inner.width())
        return;
    const QSize wanted(kOuterWidth - (frame.width() - inner.width()), kOuterHeight - (frame.height() - inner.height()));
    if (wanted != inner)
        setFixedSize(wanted);
}

} // namespace ui
