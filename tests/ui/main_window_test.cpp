// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The real main window on Qt's offscreen platform: its controls, the level box, focus and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ui/font_substitution.h"
#include "ui/main_window.h"
#include "ui/period_timer.h"
#include "ui/spin_buttons.h"
#include "ui/stage_view.h"
#include "ui/window_placement.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ui::MainWindow>();
        window->showCentred();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    template<typename T = QWidget> T* control(const char* name) const
    {
        auto* widget = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QLineEdit* levelBox() const { return control<QLineEdit>("编辑框_级别设置"); }

    void focusOn(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    std::unique_ptr<ui::MainWindow> window;
};

struct Placement {
    const char* name;
    QRect box;
    const char* text; // nullptr: not a label
};

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesWithTheirCaptions)
{
    const Placement rows[] = {
        {"透明标签3", {528, 448, 144, 40}, nullptr},
        {"透明标签2", {528, 416, 48, 24}, "QQ:"},
        {"透明标签1", {528, 384, 128, 24}, "作者:Qorvin"},
        {"标签_正确率", {585, 168, 80, 24}, ""},
        {"标签_速度", {577, 224, 80, 24}, ""},
        {"标签7", {516, 224, 52, 24}, "速度："},
        {"标签4", {512, 168, 84, 24}, "正确率："},
        {"标签_练习字数", {593, 72, 80, 24}, ""},
        {"标签6", {512, 72, 72, 24}, "练习字数："},
        {"编辑框_级别设置", {592, 32, 56, 24}, nullptr},
        {"标签5", {513, 32, 71, 24}, "练习级别"},
        {"标签_计时", {593, 120, 80, 24}, ""},
        {"按钮2", {544, 320, 104, 40}, nullptr},
        {"按钮1", {545, 264, 103, 40}, nullptr},
        {"动画框1", {0, 0, 512, 512}, nullptr},
        {"标签3", {512, 120, 84, 24}, "练习时间："},
        {"编辑框_级别设置_spin", {648, 32, 18, 24}, nullptr},
    };
    for (const auto& row : rows) {
        QWidget* widget = control(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), row.box) << row.name;
        EXPECT_TRUE(widget->isVisible()) << row.name;
        if (row.text != nullptr) {
            EXPECT_EQ(qobject_cast<QLabel*>(widget)->text(), QString::fromUtf8(row.text)) << row.name;
        }
    }
    EXPECT_EQ(control<QPushButton>("按钮1")->text(), QStringLiteral("开始"));
    EXPECT_EQ(control<QPushButton>("按钮2")->text(), QStringLiteral("停止"));
    EXPECT_EQ(levelBox()->text(), QStringLiteral("1"));
    EXPECT_EQ(window->frameGeometry().size(), QSize(690, 534)) << "the outer size includes any frame";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zorvane"));
}

TEST_F(MainWindowTest, WindowIsFixedWithMinimiseButNoMaximise)
{
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Where boxes overlap, the read-out lies above its caption.
TEST_F(MainWindowTest, ReadOutsLieAboveTheCaptionsTheyOverlap)
{
    const QList<QObject*> order = window->client()->children();
    const auto indexOf = [&](const char* name) { return order.indexOf(control(name)); };
    EXPECT_GT(indexOf("标签_正确率"), indexOf("标签4"));
    EXPECT_GT(indexOf("标签_计时"), indexOf("标签3"));
    EXPECT_GT(indexOf("透明标签3"), indexOf("按钮2"));
}

// Every caption is drawn with a face that has all its characters: no missing-glyph boxes.
TEST_F(MainWindowTest, CaptionFontsHaveEveryCharacter)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        for (const char32_t c : label->text().toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << label->objectName().toStdString() << " lacks U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(QFontInfo(control<QLabel>("标签6")->font()).family(), ui::kCaptionFace);
    EXPECT_EQ(QFontInfo(control<QLabel>("标签6")->font()).pixelSize(), 16);
    EXPECT_EQ(QFontInfo(control<QLabel>("透明标签1")->font()).pixelSize(), 19);
}

// The compiled-in cut of the CJK face has every character of the captions and buttons by itself, so
// the system's 5 MB face is not read for them.
TEST_F(MainWindowTest, CompiledInFaceAloneHasEveryCaptionCharacter)
{
    QFont face(ui::kCaptionFace);
    face.setStyleStrategy(QFont::NoFontMerging);
    ASSERT_EQ(QFontInfo(face).family(), ui::kCaptionFace);
    const QFontMetrics metrics(face);
    QStringList texts {window->windowTitle()};
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QString& text : texts)
        for (const char32_t c : text.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << text.toStdString() << " has U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_FALSE(metrics.inFontUcs4(U'鑫')) << "a character of none of our texts";
}

TEST_F(MainWindowTest, LevelBoxDropsTypedNonDigits)
{
    QLineEdit* box = levelBox();
    focusOn(box);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("a1b2-"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
}

// Text pasted or dropped into "12|3" keeps its digits as typing would (a full-width digit counts as
// its digit), whichever way it comes; the caret stays after what was put in.
TEST_F(MainWindowTest, LevelBoxKeepsOnlyDigitsOfPastedAndDroppedText)
{
    struct Putting {
        const char* what;
        std::function<void(QLineEdit*)> put;
    };
    const Putting ways[] = {
        {"Ctrl+V", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu's Paste",
            [](QLineEdit* box) {
                std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
                const QList<QAction*> actions = menu->actions();
                const auto paste = std::ranges::find_if(
                    actions, [](QAction* action) { return action->text().startsWith(QStringLiteral("&Paste")); });
                ASSERT_NE(paste, actions.end());
                (*paste)->trigger();
            }},
        {"a drop",
            [](QLineEdit* box) {
                QMimeData data;
                data.setText(QApplication::clipboard()->text());
                const QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &enter);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &drop);
            }},
    };
    struct Pasted {
        const char* text;
        const char* after;
    };
    const Pasted texts[] = {
        {"x9Zq", "1293"}, {"0", "1203"},
        {"\u202e\u0661\t4\u200f\n\xd9\x85\r\x1b\xef\xbc\x99", "12493"}, // RTL, Arabic, controls, full-width 9
        {"-7.5e1", "127513"}, {"\xf0\x9f\x98\x80", "123"}, // outside the BMP
    };
    QLineEdit* box = levelBox();
    for (const Putting& way : ways) {
        for (const Pasted& pasted : texts) {
            focusOn(box);
            box->setText(QStringLiteral("123"));
            box->setCursorPosition(2);
            QApplication::clipboard()->setText(QString::fromUtf8(pasted.text));
            way.put(box);
            const QString after = QString::fromUtf8(pasted.after);
            EXPECT_EQ(box->text(), after) << way.what << ": " << pasted.text;
            EXPECT_EQ(box->cursorPosition(), after.size() - 1) << way.what << ": " << pasted.text;
        }
    }
}

struct EditingKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text; // what X11 delivers with the key
    int selectFrom; // -1: no selection, the caret at caretAt
    int caretAt;
    const char* after;
};

// Keys that type no printable character do their usual edit, with the texts X11 gives them.
TEST_F(MainWindowTest, LevelBoxEditingKeysDoTheirUsualEdit)
{
    const EditingKey cases[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", -1, 0, "23"},
        {"Shift+Delete cuts", Qt::Key_Delete, Qt::ShiftModifier, "\x7f", 1, 3, "1"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", -1, 3, "12"},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18", 0, 2, "3"},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", -1, 3, "123"},
        {"a letter", Qt::Key_A, Qt::NoModifier, "a", -1, 1, "123"},
        {"Shift+letter", Qt::Key_A, Qt::ShiftModifier, "A", -1, 1, "123"},
        {"a full-width digit types its digit", Qt::Key_5, Qt::NoModifier, "５", -1, 3, "1235"},
    };
    QLineEdit* box = levelBox();
    for (const auto& c : cases) {
        focusOn(box);
        box->setText(QStringLiteral("123"));
        if (c.selectFrom >= 0)
            box->setSelection(c.selectFrom, c.caretAt - c.selectFrom);
        else
            box->setCursorPosition(c.caretAt);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        QApplication::sendEvent(box, &press);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after)) << c.name;
    }
    box->setText(QStringLiteral("123"));
    box->setCursorPosition(3);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(box, &home);
    EXPECT_EQ(box->cursorPosition(), 0);
}

// Text committed by an input method (a dead key, Compose, an IME) keeps its digits only; a full-width
// digit counts as its digit.
TEST_F(MainWindowTest, LevelBoxKeepsOnlyDigitsOfCommittedText)
{
    struct Commit {
        const char* text;
        const char* after;
    };
    const Commit cases[] = {{"é", "12"}, {"©", "12"}, {"A", "12"}, {"３", "123"}, {"4x５", "1245"}, {"7", "127"},
        {"9", "129"}, {"９", "129"}, {"0", "120"}, {"０", "120"}};
    QLineEdit* box = levelBox();
    for (const Commit& c : cases) {
        focusOn(box);
        box->setText(QStringLiteral("12"));
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.text));
        QApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.after)) << c.text;
    }
}

// The box's context menu takes the focus for a while: its text stays as typed until the box is
// really left. Esc closes the menu, not the window.
TEST_F(MainWindowTest, LevelBoxContextMenuIsNotLeavingTheBoxAndEscClosesOnlyTheMenu)
{
    QLineEdit* box = levelBox();
    focusOn(box);
    box->setText(QStringLiteral("007"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &click);
    QApplication::processEvents();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("007"));

    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("007"));

    focusOn(control("按钮1"));
    EXPECT_EQ(box->text(), QStringLiteral("7"));
}

// Another window's Esc is its own: a message box shown over the game is dismissed, the game stays.
TEST_F(MainWindowTest, EscInAnotherWindowLeavesThisOneOpen)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zorvane"), QStringLiteral("failure"), QMessageBox::Ok);
    box.show();
    QApplication::processEvents();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(window->isVisible());
}

struct FocusLoss {
    const char* typed;
    const char* after;
};

TEST_F(MainWindowTest, LevelBoxNormalisesWhenItLosesTheFocus)
{
    const FocusLoss cases[] = {{"300", "255"}, {"0", ""}, {"00", ""}, {"007", "7"}, {"12", "12"}};
    for (const auto& c : cases) {
        focusOn(levelBox());
        levelBox()->setText(QString::fromUtf8(c.typed));
        focusOn(control("按钮1"));
        EXPECT_EQ(levelBox()->text(), QString::fromUtf8(c.after)) << c.typed;
    }
}

TEST_F(MainWindowTest, SpinArrowsWriteSelectAndFocusTheBox)
{
    auto* up = control<QToolButton>("spinUp");
    auto* down = control<QToolButton>("spinDown");
    levelBox()->setText(QStringLiteral("10"));
    up->click();
    EXPECT_EQ(levelBox()->text(), QStringLiteral("1"));
    EXPECT_EQ(levelBox()->selectedText(), QStringLiteral("1"));
    EXPECT_TRUE(levelBox()->hasFocus());
    down->click();
    EXPECT_EQ(levelBox()->text(), QStringLiteral("10"));
    levelBox()->setText(QString());
    down->click();
    EXPECT_EQ(levelBox()->text(), QStringLiteral("10"));
}

TEST_F(MainWindowTest, TabCyclesStageStartStopAndLevelBox)
{
    QWidget* cycle[] = {control("动画框1"), control("按钮1"), control("按钮2"), control("编辑框_级别设置")};
    focusOn(cycle[0]);
    for (int i = 1; i <= 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i % 4]) << "after " << i << " tabs";
    }
    for (int i = 3; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), cycle[i]) << "back to " << i;
    }
}

TEST_F(MainWindowTest, SpaceClicksAFocusedButtonAndEnterDoesNot)
{
    QSignalSpy starts(window.get(), &ui::MainWindow::startClicked);
    auto* start = control<QPushButton>("按钮1");
    focusOn(start);
    QTest::keyClick(start, Qt::Key_Return);
    QTest::keyClick(start, Qt::Key_Enter);
    EXPECT_EQ(starts.count(), 0);
    QTest::keyClick(start, Qt::Key_Space);
    EXPECT_EQ(starts.count(), 1);
}

TEST_F(MainWindowTest, EscClosesTheWindowFromAnyControl)
{
    for (const char* name : {"编辑框_级别设置", "动画框1", "按钮2"}) {
        window->showCentred();
        QApplication::processEvents();
        focusOn(control(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << name;
    }
}

TEST_F(MainWindowTest, ClockPeriodZeroStopsAndTheSameValueKeepsTheRhythm)
{
    auto* clock = window->findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->period(), 0);
    EXPECT_EQ(clock->remainingMs(), -1);
    window->setClockPeriod(1000);
    EXPECT_EQ(clock->period(), 1000);
    // Let a few milliseconds of the period run out (a busy wait: the rhythm is the timer's own), then
    // write the same period again: the tick stays due when it was, not a whole period from now.
    const int dueBefore = clock->remainingMs();
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < 5) { }
    window->setClockPeriod(1000);
    EXPECT_EQ(clock->period(), 1000);
    EXPECT_LE(clock->remainingMs(), dueBefore - 4);
    window->setClockPeriod(-5);
    EXPECT_EQ(clock->period(), 0);
    EXPECT_EQ(clock->remainingMs(), -1);
}

TEST_F(MainWindowTest, GameHostWritesTheReadOuts)
{
    window->setCaption(game::Readout::Accuracy, "66.7%");
    window->setCaption(game::Readout::PracticeTime, "10秒");
    EXPECT_EQ(control<QLabel>("标签_正确率")->text(), QStringLiteral("66.7%"));
    EXPECT_EQ(control<QLabel>("标签_计时")->text(), QStringLiteral("10秒"));
    EXPECT_EQ(window->levelText(), "1");
}

} // namespace

// The window is 690 x 534; the expected corners are worked out by hand.
TEST(WindowPlacement, CentredInTheAvailableAreaAndKeptInsideIt)
{
    struct Case {
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(0, 0, 1280, 1024), QPoint(295, 245)},
        {QRect(0, 24, 1280, 1000), QPoint(295, 257)}, // a panel along the top
        {QRect(1920, 0, 1024, 768), QPoint(2087, 117)}, // a second screen to the right
        {QRect(0, 0, 640, 480), QPoint(0, 0)}, // smaller than the window: the caption stays on screen
        {QRect(0, 0, 1280, 500), QPoint(295, 0)},
        {QRect(0, 0, 690, 534), QPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::centredPlacement(c.available, QSize(690, 534)), c.expected)
            << c.available.width() << "x" << c.available.height();
}
