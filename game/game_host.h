// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace game {

// The four read-outs of the scoreboard.
enum class Readout { PracticeCount, PracticeTime, Accuracy, Speed };

// What the game needs from the main window; the window implements it, tests fake it.
class GameHost {
public:
    virtual ~GameHost() = default;
    [[nodiscard]] virtual std::string levelText() const = 0; // text of the level box 编辑框_级别设置
    virtual void setClockPeriod(int ms) = 0; // 时钟1: 0 stops it, an unchanged value keeps its rhythm
    // Keyboard focus to 动画框1, asked at every launch of letters. The window gives it once the handler
    // that asked has returned: a stage tick's handlers never move the focus themselves.
    virtual void focusStage() = 0;
    virtual void setCaption(Readout readout, const std::string& utf8) = 0;
};

} // namespace game
