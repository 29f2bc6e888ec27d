// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "game/round_record.h"

namespace game {

// The accuracy and speed the scoreboard has just shown, as texts and as the rounded numbers in them.
struct HitStats {
    std::string accuracyText;
    double accuracy = 0.0;
    std::string speedText;
    double speed = 0.0;
};

// Told by the game what happens in play, beside the rules: whoever keeps records listens here.
// Every call comes from inside a handler, on the game's thread; a listener must not call back into
// the game. The empty bodies let a listener pick what it needs.
class GameObserver {
public:
    virtual ~GameObserver() = default;
    virtual void gameStarted(int /*level*/, RoundMode /*mode*/) { } // the opening wave follows
    virtual void gameStopped() { } // before the stage is cleared
    virtual void letterLaunched(char /*ch*/) { }
    virtual void letterHit(char /*ch*/, const HitStats& /*shown*/) { }
    virtual void letterLost(char /*ch*/) { } // fell off the bottom
    virtual void wrongPress(char /*ch*/) { } // a character key with no such character falling
};

} // namespace game
