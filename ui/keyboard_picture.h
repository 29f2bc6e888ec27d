// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>

#include <QColor>
#include <QWidget>

#include "game/practice_summary.h"

namespace ui {

// The 36 character keys in their QWERTY rows (digits on top), each filled with a color for its hit
// rate: red for none hit, through yellow, to green for all; grey for a key that never came.
class KeyboardPicture : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardPicture(QWidget* parent = nullptr);

    void setRates(const std::array<game::KeyRate, game::kRoundKeyCount>& rates);

    // Where a key is drawn, in the widget's coordinates; empty for a character that has no key here.
    [[nodiscard]] static QRect keyRect(char key);
    [[nodiscard]] static QColor rateColor(std::optional<double> hitRate);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<game::KeyRate, game::kRoundKeyCount> m_rates {};
};

} // namespace ui
