#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "game/round_record.h"

class QChartView;
class QLabel;
class QPushButton;

namespace ui {

class KeyboardPicture;

// The kept rounds as the window gets them: oldest first, or why they could not be read.
struct RoundHistory {
    std::vector<game::RoundRecord> rounds;
    std::optional<std::string> error;
};

// Whole seconds of practice as the player reads them: "42秒", "5分12秒", "1小时0分5秒".
[[nodiscard]] QString practiceTimeText(std::int64_t ms);

// "练习记录": speed and accuracy per round as line charts with the best and the last round marked, the
// keyboard coloured by each key's hit rate over the last rounds, the weakest keys, the totals, and a
// button that exports the rounds as CSV. An empty history shows one friendly line instead. Esc closes it.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<RoundHistory()>;

    // loader is asked for the rounds each time the window is shown.
    explicit HistoryWindow(Loader loader, QWidget* parent = nullptr);

    // Reads the rounds again and shows them.
    void reload();
    // Writes the rounds shown to path as CSV; on failure returns the reason.
    [[nodiscard]] std::optional<QString> exportCsv(const QString& path) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRounds();
    void chooseExportFile();

    Loader m_loader;
    RoundHistory m_history;
    QLabel* m_totals;
    QLabel* m_note;
    QWidget* m_details;
    QChartView* m_speedChart;
    QChartView* m_accuracyChart;
    KeyboardPicture* m_keyboard;
    QLabel* m_weakest;
    QPushButton* m_exportButton;
};

} // namespace ui
