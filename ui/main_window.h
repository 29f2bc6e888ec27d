// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include <QWidget>

#include "game/game_host.h"
#include "ui/window_controls.h"

class QKeyEvent;
class QLabel;

namespace ui {

// The program's only window, "Zorvane": 690 x 534 outside, fixed, centred, minimise but no maximise.
// Its controls live in one client widget that fills the window inside its contents margins, so a
// skin may draw a caption and frame of its own around them. Esc closes the window from any of its
// focusable controls; Tab and Shift+Tab cycle them: the stage, Start, Stop and the level box. F2 asks
// for the practice record.
// The window holds no game rules: it reports clicks, keys and clock ticks and shows what it is told.
class MainWindow : public QWidget, public game::GameHost {
    Q_OBJECT
public:
    static constexpr int kOuterWidth = 690;
    static constexpr int kOuterHeight = 534;

    MainWindow();
    ~MainWindow() override;

    [[nodiscard]] const WindowControls& controls() const { return m_controls; }
    [[nodiscard]] QWidget* client() const { return m_client; }

    // Shows the window at the centre of the primary screen's available area (the screen less panels and
    // docks), kept inside that area as far as it fits.
    void showCentred();

    // game::GameHost
    [[nodiscard]] std::string levelText() const override;
    void setClockPeriod(int ms) override;
    void setCaption(game::Readout readout, const std::string& utf8) override;
    // Gives the stage 动画框1 the keyboard focus, so that keys reach the game, once the handler that asks
    // (a click's, a key's or a stage tick's) has returned to the event loop.
    void focusStage() override;

signals:
    void startClicked();
    void stopClicked();
    void clockTicked();
    // F2: the player asks for the practice record.
    void historyRequested();

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The stage, Start, Stop and the level box: the controls Tab cycles through and Esc is watched on.
    [[nodiscard]] std::array<QWidget*, 4> focusCycle() const;
    // The label that shows a read-out.
    [[nodiscard]] QLabel* readoutLabel(game::Readout readout) const;
    void fitOuterSizeToFrame();

    QWidget* m_client;
    WindowControls m_controls;
    bool m_stageFocusAsked = false; // one posted focus change for all the launches of one handler
};

} // namespace ui
