// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine library inside a running application (offscreen platform): what attaching a skin does to
// the windows, and that a skin it refuses changes nothing.
#include "fakes/temporary_directory.h"
#include "skin/attach_result.h"
#include "skin/frame_painter.h"
#include "skin/skin_format.h"
#include "skin/skin_payload.h"
#include "skin/window_decoration.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <type_traits>

namespace {

// A window's decoration keeps the skin it paints by reference: a temporary skin does not compile.
static_assert(std::is_constructible_v<skin::WindowDecoration, QWidget*, const skin::Skin&>);
static_assert(!std::is_constructible_v<skin::WindowDecoration, QWidget*, skin::Skin>);

using skin::AttachResult;
using AttachEntry = std::int32_t(const char*, const char*);

constexpr QSize kWindowSize(690, 534);

skin::Skin shippedSkin() { return skin::parseSkin(skin::skinFileData(), "").value(); }

// The host's side: a fixed-size window whose controls live in one client widget placed by a
// zero-margin layout inside the window's contents margins.
struct HostWindow {
    QWidget window;
    QWidget* client = nullptr;

    HostWindow()
    {
        window.setWindowTitle(QStringLiteral("Zorvane"));
        window.setFixedSize(kWindowSize);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        client = new QWidget(&window);
        layout->addWidget(client);
    }
};

class SkinEngine : public testing::Test {
protected:
    void SetUp() override
    {
        m_library = ::dlopen(JEDATA_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << ::dlerror();
        m_attach = reinterpret_cast<AttachEntry*>(::dlsym(m_library, "attachSkinEx"));
        ASSERT_NE(m_attach, nullptr);
    }
    void TearDown() override { unload(); }

    void unload()
    {
        if (m_library)
            ::dlclose(m_library);
        m_library = nullptr;
    }

    AttachResult attachFile(const std::vector<unsigned char>& bytes, const char* password = "")
    {
        const std::string path = m_dir.file("皮肤.she");
        writeBytes(path, bytes);
        return AttachResult(m_attach(path.c_str(), password));
    }

    AttachResult attachShipped()
    {
        const auto bytes = skin::skinFileData();
        return attachFile({bytes.begin(), bytes.end()});
    }

    static void click(QWidget& window, QPoint at, QPoint releaseAt)
    {
        const QPointF global = window.mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &press);
        const QPointF releaseGlobal = window.mapToGlobal(QPointF(releaseAt));
        QMouseEvent move(QEvent::MouseMove, QPointF(releaseAt), releaseGlobal, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &move);
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(releaseAt), releaseGlobal, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(&window, &release);
    }

    TemporaryDirectory m_dir;
    void* m_library = nullptr;
    AttachEntry* m_attach = nullptr;
};

TEST_F(SkinEngine, ShippedSkinMakesTheWindowFramelessAtItsSizeWithTheSkinsFrame)
{
    HostWindow host;
    ASSERT_EQ(attachShipped(), AttachResult::Attached);
    host.window.show();
    QApplication::processEvents();

    const auto metrics = shippedSkin().metrics;
    EXPECT_TRUE(host.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(host.window.windowType(), Qt::Window);
    EXPECT_EQ(host.window.size(), kWindowSize);
    EXPECT_EQ(host.window.contentsMargins(),
        QMargins(
            metrics.borderLeft, metrics.borderTop + metrics.captionHeight, metrics.borderRight, metrics.borderBottom));
    EXPECT_EQ(host.client->geometry(), host.window.contentsRect());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), shippedSkin().color(skin::ColorRole::Window));

    // The caption is painted in the caption's colors, between its top and bottom color.
    const QImage shot = host.window.grab().toImage();
    const QColor caption = shot.pixelColor(kWindowSize.width() / 2, metrics.captionHeight / 2);
    const QColor bottom = QColor::fromRgba(shippedSkin().color(skin::ColorRole::CaptionBottom));
    EXPECT_LT(std::abs(caption.blue() - bottom.blue()), 48);
    EXPECT_LT(caption.red(), caption.blue());
}

// The host's 690 x 534 leave it the 512 pixels its stage needs: caption and frame take at most 22 px
// in height and 2 px at each side, and the caption's icon, title and buttons still fit in it.
TEST_F(SkinEngine, ShippedSkinLeavesTheHostA686By512ClientAreaWithAComfortableCaption)
{
    HostWindow host;
    ASSERT_EQ(attachShipped(), AttachResult::Attached);
    host.window.show();
    QApplication::processEvents();
    EXPECT_EQ(host.client->geometry(), QRect(2, 20, 686, 512));

    const auto layout = skin::captionLayout(shippedSkin().metrics, host.window.width());
    QFont bold = host.window.font();
    bold.setBold(true);
    EXPECT_GE(layout.title.height(), QFontMetrics(bold).height());
    EXPECT_GE(layout.title.width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Zorvane")));
    for (const QRect& part : {layout.icon, layout.minimise, layout.close}) {
        EXPECT_TRUE(layout.caption.contains(part)) << part.x() << "," << part.y();
        EXPECT_GE(part.height(), 16);
    }
    EXPECT_GE(layout.close.width(), 20);
}

TEST_F(SkinEngine, RefusedSkinChangesNothing)
{
    HostWindow host;
    const QPalette palette = QApplication::palette();
    auto protectedSkin = shippedSkin();
    protectedSkin.lock = skin::lockWithPassword("pw", {});
    auto damaged = skin::writeSkin(shippedSkin());
    damaged[damaged.size() / 2] ^= 0x40;
    auto badMagic = skin::writeSkin(shippedSkin());
    badMagic[0] = 'X';

    EXPECT_EQ(AttachResult(m_attach(m_dir.file("missing.she").c_str(), "")), AttachResult::UnreadableFile);
    EXPECT_EQ(AttachResult(m_attach(m_dir.path().c_str(), "")), AttachResult::UnreadableFile);
    EXPECT_EQ(AttachResult(m_attach(nullptr, "")), AttachResult::UnreadableFile);
    EXPECT_EQ(attachFile(badMagic), AttachResult::BadMagic);
    EXPECT_EQ(attachFile(damaged), AttachResult::DamagedContent);
    auto oversized = skin::writeSkin(shippedSkin());
    oversized.resize(2 * skin::kMaxSkinFileSize, 0);
    EXPECT_EQ(attachFile(oversized), AttachResult::DamagedContent);
    EXPECT_EQ(attachFile(skin::writeSkin(protectedSkin), ""), AttachResult::WrongPassword);

    host.window.show();
    QApplication::processEvents();
    EXPECT_FALSE(host.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(host.window.contentsMargins(), QMargins());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette(), palette);
}

TEST_F(SkinEngine, ProtectedSkinAttachesWithItsPassword)
{
    auto protectedSkin = shippedSkin();
    protectedSkin.lock = skin::lockWithPassword("pw", {});
    EXPECT_EQ(attachFile(skin::writeSkin(protectedSkin), "pw"), AttachResult::Attached);
}

TEST_F(SkinEngine, WindowsShownLaterAreDecoratedButPopupsAreNot)
{
    ASSERT_EQ(attachShipped(), AttachResult::Attached);
    HostWindow later;
    later.window.show();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zorvane"), QStringLiteral("Done"), QMessageBox::Ok);
    box.show();
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_TRUE(later.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(later.window.size(), kWindowSize);
    EXPECT_GT(later.window.contentsMargins().top(), 0);
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_GT(box.contentsMargins().top(), 0);
    EXPECT_FALSE(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(menu.contentsMargins().top(), 0);
}

TEST_F(SkinEngine, CaptionButtonsMinimiseAndCloseWhenReleasedOverThemselves)
{
    HostWindow host;
    ASSERT_EQ(attachShipped(), AttachResult::Attached);
    host.window.show();
    QApplication::processEvents();
    const auto layout = skin::captionLayout(shippedSkin().metrics, host.window.width());

    click(host.window, layout.close.center(), layout.title.center()); // pressed, then moved away
    EXPECT_TRUE(host.window.isVisible());
    click(host.window, layout.minimise.center(), layout.minimise.center());
    EXPECT_TRUE(host.window.isMinimized());
    host.window.showNormal();
    click(host.window, layout.close.center(), layout.close.center());
    EXPECT_FALSE(host.window.isVisible());
}

TEST_F(SkinEngine, DraggingTheCaptionMovesTheWindow)
{
    HostWindow host;
    ASSERT_EQ(attachShipped(), AttachResult::Attached);
    host.window.move(100, 100);
    host.window.show();
    QApplication::processEvents();
    const QPoint before = host.window.pos();
    const QPoint grip = skin::captionLayout(shippedSkin().metrics, host.window.width()).title.center();
    click(host.window, grip, grip + QPoint(40, 25));
    EXPECT_EQ(host.window.pos(), before + QPoint(40, 25));
}

class SystemMenu : public SkinEngine {
protected:
    void SetUp() override
    {
        SkinEngine::SetUp();
        ASSERT_EQ(attachShipped(), AttachResult::Attached);
        host.window.move(100, 100);
        host.window.show();
        QApplication::setActiveWindow(&host.window);
        QApplication::processEvents();
    }

    QMenu* openByRightClick(QPoint at)
    {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, host.window.mapToGlobal(at));
        QApplication::sendEvent(&host.window, &click);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QMenu* openByAltSpace()
    {
        QApplication::setActiveWindow(&host.window);
        QTest::keyClick(host.client, Qt::Key_Space, Qt::AltModifier);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static void choose(QMenu* menu, int index)
    {
        QList<QAction*> items;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                items.push_back(action);
        }
        menu->hide();
        items.at(index)->trigger();
        QApplication::processEvents();
    }

    HostWindow host;
    skin::CaptionLayout layout = skin::captionLayout(shippedSkin().metrics, kWindowSize.width());
};

TEST_F(SystemMenu, RightClickOnTheCaptionOrAltSpaceOpensMoveMinimiseClose)
{
    QMenu* menu = openByRightClick(layout.title.center());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.push_back(action->text());
    }
    EXPECT_EQ(texts,
        QStringList({QStringLiteral("移动(&M)"), QStringLiteral("最小化(&N)"), QStringLiteral("关闭(&C)\tAlt+F4")}));
    choose(menu, 1);
    EXPECT_TRUE(host.window.isMinimized());

    host.window.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(openByRightClick(QPoint(300, 200)), nullptr) << "the client area has no system menu";
    menu = openByAltSpace();
    ASSERT_NE(menu, nullptr);
    choose(menu, 2);
    EXPECT_FALSE(host.window.isVisible());
}

TEST_F(SystemMenu, AltF4Closes)
{
    QTest::keyClick(host.client, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(host.window.isVisible());
}

// Where no desktop moves windows (startSystemMove fails), the window follows the mouse after Move
// until a click puts it down; Esc takes it back.
TEST_F(SystemMenu, MoveLetsTheWindowFollowTheMouseUntilAClick)
{
    const auto follow = [this](QPoint by) {
        const QPoint to = QCursor::pos() + by;
        QMouseEvent move(
            QEvent::MouseMove, QPointF(host.window.mapFromGlobal(to)), QPointF(to), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&host.window, &move);
        QCursor::setPos(to);
    };
    const QPoint start = host.window.pos();
    QMenu* menu = openByRightClick(layout.title.center());
    ASSERT_NE(menu, nullptr);
    choose(menu, 0);
    follow(QPoint(40, 25));
    EXPECT_EQ(host.window.pos(), start + QPoint(40, 25));
    QTest::keyClick(&host.window, Qt::Key_Escape);
    EXPECT_EQ(host.window.pos(), start);
    EXPECT_TRUE(host.window.isVisible());

    menu = openByAltSpace();
    ASSERT_NE(menu, nullptr);
    choose(menu, 0);
    follow(QPoint(-30, 10));
    const QPoint put = host.window.mapFromGlobal(QCursor::pos());
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(put), QPointF(QCursor::pos()), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&host.window, &press);
    follow(QPoint(50, 50));
    EXPECT_EQ(host.window.pos(), start + QPoint(-30, 10));
}

TEST_F(SkinEngine, UnloadingTheLibraryLeavesTheApplicationWorking)
{
    HostWindow host;
    ASSERT_EQ(attachShipped(), AttachResult::Attached);
    host.window.show();
    QApplication::processEvents();
    unload();
    HostWindow later;
    later.window.show();
    host.window.repaint();
    QApplication::processEvents();
    EXPECT_FALSE(later.window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

} // namespace
