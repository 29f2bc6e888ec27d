#include "ui/history_window.h"

#include <algorithm>
#include <cmath>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QVBoxLayout>

#include "game/practice_summary.h"
#include "game/round_csv.h"
#include "ui/keyboard_picture.h"

namespace ui {

namespace {

const QColor kLineColour(0x14, 0x96, 0x7a);
const QColor kBestColour(0xe0, 0x8a, 0x00);
const QColor kLastColour(0xc0, 0x20, 0x20);

QChartView* makeChartView(QWidget* parent, const QString& name)
{
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 250);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->chart()->setMargins(QMargins(4, 4, 4, 4));
    return view;
}

QScatterSeries* markSeries(const QString& name, const QColor& colour, QPointF point)
{
    auto* mark = new QScatterSeries;
    mark->setName(name);
    mark->setColor(colour);
    mark->setBorderColor(colour.darker(130));
    mark->setMarkerSize(11);
    mark->append(point);
    return mark;
}

// One figure per round, round 1 the oldest, with the best and the last round marked.
void plotFigure(QChart* chart, const std::vector<game::RoundRecord>& rounds, game::Figure figure, const QString& title)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    chart->setTitle(title);

    auto* line = new QLineSeries;
    line->setName(figure == game::Figure::Speed ? QStringLiteral("每轮速度") : QStringLiteral("每轮正确率"));
    line->setColor(kLineColour);
    line->setPointsVisible(rounds.size() < 60);
    double top = 0.0;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const double value = game::figureOf(rounds[i], figure);
        line->append(static_cast<double>(i + 1), value);
        top = std::max(top, value);
    }
    chart->addSeries(line);
    const std::size_t best = *game::bestRound(rounds, figure);
    const std::size_t last = rounds.size() - 1;
    const auto at
        = [&](std::size_t i) { return QPointF(static_cast<double>(i + 1), game::figureOf(rounds[i], figure)); };
    chart->addSeries(markSeries(QStringLiteral("最好（第 %1 轮）").arg(best + 1), kBestColour, at(best)));
    chart->addSeries(markSeries(QStringLiteral("最近一轮"), kLastColour, at(last)));

    // Whole round numbers on the x axis, at most about ten of them; accuracy on a scale to 100 %.
    const auto count = static_cast<double>(rounds.size());
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("轮次"));
    x->setLabelFormat(QStringLiteral("%d"));
    x->setRange(0.0, count + 1.0);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0.0);
    x->setTickInterval(std::max(1.0, std::ceil((count + 1.0) / 10.0)));
    auto* y = new QValueAxis;
    if (figure == game::Figure::Accuracy) {
        y->setRange(0.0, std::max(100.0, top));
        y->setLabelFormat(QStringLiteral("%d"));
    } else {
        y->setRange(0.0, top > 0.0 ? top * 1.15 : 1.0);
        y->applyNiceNumbers();
        y->setLabelFormat(QStringLiteral("%.1f"));
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

QString totalsText(const game::PracticeTotals& totals)
{
    return QStringLiteral("共 %1 轮 · 发出 %2 个字符 · 击中 %3 个 · 练习时间 %4")
        .arg(totals.rounds)
        .arg(totals.launched)
        .arg(totals.hits)
        .arg(practiceTimeText(totals.durationMs));
}

QString weakestText(const std::vector<game::KeyRate>& weakest)
{
    if (weakest.empty())
        return QStringLiteral("最弱的键：还看不出来（一个键至少要出现 3 次）");
    QStringList keys;
    for (const game::KeyRate& rate : weakest) {
        keys << QStringLiteral("%1 %2%").arg(QChar(rate.key)).arg(std::lround(*rate.hitRate() * 100.0));
    }
    return QStringLiteral("最弱的键：") + keys.join(QStringLiteral(" · "));
}

} // namespace

QString practiceTimeText(std::int64_t ms)
{
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    if (hours > 0)
        return QStringLiteral("%1小时%2分%3秒").arg(hours).arg(minutes).arg(seconds % 60);
    if (minutes > 0)
        return QStringLiteral("%1分%2秒").arg(minutes).arg(seconds % 60);
    return QStringLiteral("%1秒").arg(seconds);
}

HistoryWindow::HistoryWindow(Loader loader, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_loader(std::move(loader))
    , m_totals(new QLabel(this))
    , m_note(new QLabel(this))
    , m_details(new QWidget(this))
    , m_speedChart(makeChartView(m_details, QStringLiteral("speedChart")))
    , m_accuracyChart(makeChartView(m_details, QStringLiteral("accuracyChart")))
    , m_keyboard(new KeyboardPicture(m_details))
    , m_weakest(new QLabel(m_details))
    , m_exportButton(new QPushButton(QStringLiteral("导出 CSV…"), this))
{
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(QStringLiteral("练习记录"));
    m_totals->setObjectName(QStringLiteral("totals"));
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_weakest->setObjectName(QStringLiteral("weakestKeys"));
    m_weakest->setWordWrap(true);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);

    auto* charts = new QHBoxLayout;
    charts->addWidget(m_speedChart);
    charts->addWidget(m_accuracyChart);
    auto* keys = new QVBoxLayout;
    auto* keysCaption = new QLabel(QStringLiteral("最近 %1 轮每个键的击中率：").arg(game::kRecentRounds), m_details);
    keys->addWidget(keysCaption);
    keys->addWidget(m_keyboard);
    auto* keysRow = new QHBoxLayout;
    keysRow->addLayout(keys);
    keysRow->addWidget(m_weakest, 1, Qt::AlignVCenter);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->addLayout(charts, 1);
    details->addLayout(keysRow);

    auto* buttons = new QHBoxLayout;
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
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the window wherever in it the focus is, the charts included.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void HistoryWindow::reload()
{
    m_history = m_loader();
    showRounds();
}

std::optional<QString> HistoryWindow::exportCsv(const QString& path) const
{
    const std::string csv = game::roundsCsv(m_history.rounds);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()))
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

void HistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reload();
}

void HistoryWindow::showRounds()
{
    const std::vector<game::RoundRecord>& rounds = m_history.rounds;
    const bool empty = rounds.empty();
    m_totals->setVisible(!empty);
    m_details->setVisible(!empty);
    m_note->setVisible(empty);
    m_exportButton->setEnabled(!empty);
    if (m_history.error) {
        m_note->setText(QStringLiteral("练习记录读不出来：%1").arg(QString::fromStdString(*m_history.error)));
        return;
    }
    if (empty) {
        m_note->setText(QStringLiteral("还没有练习记录。点「开始」玩上一轮，这里就会画出你的速度和正确率。"));
        return;
    }
    m_totals->setText(totalsText(game::practiceTotals(rounds)));
    plotFigure(m_speedChart->chart(), rounds, game::Figure::Speed, QStringLiteral("速度（字/秒）"));
    plotFigure(m_accuracyChart->chart(), rounds, game::Figure::Accuracy, QStringLiteral("正确率（%）"));
    const auto rates = game::recentKeyRates(rounds);
    m_keyboard->setRates(rates);
    m_weakest->setText(weakestText(game::weakestKeys(rates)));
}

void HistoryWindow::chooseExportFile()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出练习记录"),
        QDir::home().filePath(QStringLiteral("zorvane-练习记录.csv")), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (const auto error = exportCsv(path))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("没能写出 %1：%2").arg(path, *error));
}

} // namespace ui
