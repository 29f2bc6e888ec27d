// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare Qt Widgets window as small as a Qt program with a window gets: the game's size and title, a
// label, a line edit, a button with a CJK caption, and a square with the stage's grey border, so that
// screen_probe times its start-up by the same sign as the game's. What the game holds or takes above
// this is the game's own.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The outer size of the game's stage: a 510 x 510 white area inside a one-pixel grey border.
constexpr int kOuterSide = 512;

class BorderedSquare : public QWidget {
public:
    BorderedSquare() { setFixedSize(kOuterSide, kOuterSide); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x40, 0x40, 0x40));
        painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Zorvane");
    window.setFixedSize(690, 534); // the game's window
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new BorderedSquare, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel("Level"));
    side->addWidget(new QLineEdit("1"));
    side->addWidget(new QPushButton(QString::fromUtf8("开始 Start")));
    side->addStretch();
    layout->addLayout(side);
    window.show();
    return QApplication::exec();
}
