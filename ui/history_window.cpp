// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history_window.h"

#include <algorithm>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "game/practice_summary.h"
#include "ui/keyboard_picture.h"
#include "ui/window_placement.h"

namespace ui {

namespace {

QString newerText()
{
    return QCoreApplication::translate(
        "HistoryWindow", "记录文件是更新版本的 Zorvane 写的：这里不显示也不改动它，这次的练习也不记录");
}

// The totals over every round, and what stands between the file and what is shown.
QString summaryText(const game::HistorySnapshot& snapshot)
{
    const game::PracticeTotals& totals = snapshot.totals;
    QString text = QCoreApplication::translate("HistoryWindow", "共 %1 轮 · 发出 %2 个字符 · 击中 %3 个 · 练习时间 %4")
                       .arg(totals.rounds)
                       .arg(totals.launched)
                       .arg(totals.hits)
                       .arg(practiceTimeText(totals.durationMs));
    if (snapshot.waiting > 0)
        text += QCoreApplication::translate("HistoryWindow", " · 其中 %1 轮还没能存进记录文件").arg(snapshot.waiting);
    if (snapshot.busy)
        text += QCoreApplication::translate("HistoryWindow", " · 记录文件正被占用，这里可能不是最新的");
    if (snapshot.error)
        text += QCoreApplication::translate("HistoryWindow", " · 记录文件读不出来：%1")
                    .arg(QString::fromStdString(*snapshot.error));
    if (snapshot.newer)
        text += QStringLiteral(" · ") + newerText();
    return text;
}

QString weakestText(const std::vector<game::KeyRate>& weakest)
{
    if (weakest.empty())
        return QCoreApplication::translate("HistoryWindow", "最弱的键：还看不出来（一个键至少要出现 3 次）");
    QStringList keys;
    for (const game::KeyRate& rate : weakest) {
        keys << QStringLiteral("%1 %2%").arg(QChar(rate.key)).arg(std::lround(*rate.hitRate() * 100.0));
    }
    return QCoreApplication::translate("HistoryWindow", "最弱的键：") + keys.join(QStringLiteral(" · "));
}

} // namespace

QString practiceTimeText(std::int64_t ms)
{
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    if (hours > 0)
        return QCoreApplication::translate("HistoryWindow", "%1小时%2分%3秒").arg(hours).arg(minutes).arg(seconds % 60);
    if (minutes > 0)
        return QCoreApplication::translate("HistoryWindow", "%1分%2秒").arg(minutes).arg(seconds % 60);
    return QCoreApplication::translate("HistoryWindow", "%1秒").arg(seconds);
}

HistoryWindow::HistoryWindow(Source source, const FigureCharts& charts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_source(std::move(source))
    , m_totals(new QLabel(this))
    , m_note(new QLabel(this))
    , m_details(new QWidget(this))
    , m_keyboard(new KeyboardPicture(m_details))
    , m_weakest(new QLabel(m_details))
    , m_exportButton(new QPushButton(QCoreApplication::translate("HistoryWindow", "导出 CSV…"), this))
    , m_weakKeysButton(new QPushButton(QCoreApplication::translate("HistoryWindow", "练习薄弱键(&P)"), this))
{
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(QCoreApplication::translate("HistoryWindow", "练习记录"));
    m_totals->setObjectName(QStringLiteral("totals"));
    m_totals->setWordWrap(true); // a long summary (a longer language, a busy file) takes two lines
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_weakest->setObjectName(QStringLiteral("weakestKeys"));
    m_weakest->setWordWrap(true);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    m_weakKeysButton->setObjectName(QStringLiteral("weakKeysButton"));
    m_weakKeysButton->setVisible(static_cast<bool>(m_source.practiseWeakKeys));
    m_keyboard->setAccessibleName(QCoreApplication::translate("HistoryWindow", "每个键的击中率"));
    auto* closeButton = new QPushButton(QCoreApplication::translate("HistoryWindow", "关闭"), this);

    auto* chartRow = new QHBoxLayout;
    m_charts = charts.entries;
    if (m_charts != nullptr) {
        m_speedChart = m_charts->makeView(m_details, QStringLiteral("speedChart"));
        m_accuracyChart = m_charts->makeView(m_details, QStringLiteral("accuracyChart"));
        m_speedChart->setAccessibleName(QCoreApplication::translate("HistoryWindow", "每轮速度图"));
        m_accuracyChart->setAccessibleName(QCoreApplication::translate("HistoryWindow", "每轮正确率图"));
        chartRow->addWidget(m_speedChart);
        chartRow->addWidget(m_accuracyChart);
    } else {
        auto* missing
            = new QLabel(QCoreApplication::translate("HistoryWindow", "图表画不出来：%1").arg(charts.error), m_details);
        missing->setObjectName(QStringLiteral("chartsMissing"));
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        chartRow->addWidget(missing);
    }
    auto* keys = new QVBoxLayout;
    auto* keysCaption = new QLabel(
        QCoreApplication::translate("HistoryWindow", "最近 %1 轮每个键的击中率：").arg(game::kRecentRounds), m_details);
    keys->addWidget(keysCaption);
    keys->addWidget(m_keyboard);
    auto* keysRow = new QHBoxLayout;
    keysRow->addLayout(keys);
    keysRow->addWidget(m_weakest, 1, Qt::AlignVCenter);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->addLayout(chartRow, 1);
    details->addLayout(keysRow);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_weakKeysButton);
    buttons->addStretch(1);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_totals);
    layout->addWidget(m_note, 1);
    layout->addWidget(m_details, 1);
    layout->addLayout(buttons);
    resize(800, 620);

    connect(m_exportButton, &QPushButton::clicked, this, &HistoryWindow::chooseExportFile);
    connect(m_weakKeysButton, &QPushButton::clicked, this, &HistoryWindow::practiseWeakKeys);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the window wherever in it the focus is, the charts included.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void HistoryWindow::reload()
{
    showHistory();
    m_source.requestSnapshot();
}

void HistoryWindow::setSource(Source source)
{
    m_source = std::move(source);
    m_weakKeysButton->setVisible(static_cast<bool>(m_source.practiseWeakKeys));
    reload();
}

void HistoryWindow::showSnapshot(game::HistorySnapshot snapshot)
{
    m_snapshot = std::move(snapshot);
    showHistory();
}

void HistoryWindow::exportFinished(const QString& path, const std::optional<QString>& error)
{
    m_exportButton->setEnabled(m_snapshot && !m_snapshot->recent.empty());
    if (error)
        QMessageBox::warning(
            this, windowTitle(), QCoreApplication::translate("HistoryWindow", "没能写出 %1：%2").arg(path, *error));
}

// The first showing fits the window into the screen's available area, over its parent if it has one.
void HistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* shown = screen()) {
            const QRect available = shown->availableGeometry();
            setGeometry(placeWithin(size(), minimumSizeHint(),
                parentWidget() != nullptr ? parentWidget()->frameGeometry() : available, available));
        }
    }
    reload();
}

void HistoryWindow::showHistory()
{
    const bool empty = !m_snapshot || m_snapshot->recent.empty();
    m_totals->setVisible(!empty);
    m_details->setVisible(!empty);
    m_note->setVisible(empty);
    m_exportButton->setEnabled(!empty);
    if (!m_snapshot) {
        m_note->setText(QCoreApplication::translate("HistoryWindow", "正在读取练习记录……"));
        return;
    }
    const game::HistorySnapshot& snapshot = *m_snapshot;
    if (empty && snapshot.error) {
        m_note->setText(QCoreApplication::translate("HistoryWindow", "练习记录读不出来：%1")
                            .arg(QString::fromStdString(*snapshot.error)));
        return;
    }
    if (empty && snapshot.newer) {
        m_note->setText(newerText() + QCoreApplication::translate("HistoryWindow", "。"));
        return;
    }
    if (empty && snapshot.busy) {
        m_note->setText(
            QCoreApplication::translate("HistoryWindow", "练习记录文件正被另一个程序占用，读到后就显示在这里。"));
        return;
    }
    if (empty) {
        m_note->setText(QCoreApplication::translate(
            "HistoryWindow", "还没有练习记录。点「开始」玩上一轮，这里就会画出你的速度和正确率。"));
        return;
    }
    const std::vector<game::RoundRecord>& rounds = snapshot.recent;
    const std::int64_t first = snapshot.totals.rounds - static_cast<std::int64_t>(rounds.size()) + 1;
    const QString recent = snapshot.totals.rounds > static_cast<std::int64_t>(rounds.size())
        ? QCoreApplication::translate("HistoryWindow", "，最近 %1 轮").arg(rounds.size())
        : QString();
    m_totals->setText(summaryText(snapshot));
    if (m_charts != nullptr) {
        m_charts->plot(m_speedChart, rounds, first, game::Figure::Speed,
            QCoreApplication::translate("HistoryWindow", "速度（字/秒）") + recent);
        m_charts->plot(m_accuracyChart, rounds, first, game::Figure::Accuracy,
            QCoreApplication::translate("HistoryWindow", "正确率（%）") + recent);
    }
    const auto rates = game::recentKeyRates(rounds);
    m_keyboard->setRates(rates);
    m_weakest->setText(weakestText(game::weakestKeys(rates)));
}

// The rates of the rounds shown (none yet: every key alike, so the draw is the normal round's).
void HistoryWindow::practiseWeakKeys()
{
    if (!m_source.practiseWeakKeys)
        return;
    const std::vector<game::RoundRecord> none;
    // Called from a copy: starting the round may give this window another source.
    const auto practise = m_source.practiseWeakKeys;
    practise(game::recentKeyRates(m_snapshot ? m_snapshot->recent : none));
}

void HistoryWindow::chooseExportFile()
{
    const QString path
        = QFileDialog::getSaveFileName(this, QCoreApplication::translate("HistoryWindow", "导出练习记录"),
            QDir::home().filePath(QCoreApplication::translate("HistoryWindow", "zorvane-练习记录.csv")),
            QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    m_exportButton->setEnabled(false);
    m_source.requestExport(path);
}

} // namespace ui
