// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in each language: which translation the system's languages choose, the texts shown, that
// every text fits its control with nothing cut or overlapping, and the names assistive technology reads.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QToolButton>
#include <QtCharts/QChartView>

#include "app/figure_chart_binding.h"
#include "game/game_host.h"
#include "game/practice_summary.h"
#include "game/round_record.h"
#include "ui/font_substitution.h"
#include "ui/history_window.h"
#include "ui/interface_language.h"
#include "ui/main_window.h"

namespace {

struct Choice {
    QStringList uiLanguages;
    const char* expected;
};

// The languages as QLocale::uiLanguages gives them for LANG=C, en_US, zh_TW, zh_HK, zh_CN and a
// LANGUAGE list.
TEST(InterfaceLanguage, SystemLanguagesChooseTheFirstTranslationOrTheTextsAsWritten)
{
    const QStringList available {QStringLiteral("en"), QStringLiteral("zh_Hant")};
    const Choice choices[] = {
        {{"C"}, ""},
        {{}, ""},
        {{"en-US", "en-Latn-US", "en"}, "en"},
        {{"en-GB", "en-Latn-GB", "en"}, "en"},
        {{"zh-TW", "zh-Hant-TW"}, "zh_Hant"},
        {{"zh-HK", "zh-Hant-HK"}, "zh_Hant"},
        {{"zh-MO", "zh-Hant-MO"}, "zh_Hant"},
        {{"zh-CN", "zh-Hans-CN", "zh"}, ""},
        {{"zh-SG", "zh-Hans-SG", "zh"}, ""},
        // Simplified Chinese first: the texts as written, not the English further down the list.
        {{"zh-CN", "zh-Hans-CN", "zh", "en", "en-Latn-US", "en-US"}, ""},
        {{"de-DE", "de-Latn-DE", "de"}, ""},
        {{"de-DE", "de", "en-US", "en"}, "en"},
        {{"fr-FR", "zh-TW"}, "zh_Hant"},
    };
    for (const Choice& choice : choices)
        EXPECT_EQ(ui::chooseTranslation(choice.uiLanguages, available), QString::fromUtf8(choice.expected))
            << choice.uiLanguages.join(u' ').toStdString();
}

TEST(InterfaceLanguage, TranslationsAreCompiledIn)
{
    const QStringList available = ui::availableTranslations();
    EXPECT_TRUE(available.contains(QStringLiteral("en"))) << available.join(u' ').toStdString();
    EXPECT_TRUE(available.contains(QStringLiteral("zh_Hant"))) << available.join(u' ').toStdString();
    EXPECT_FALSE(ui::installTranslation(*qApp, QStringLiteral("xx")));
}

// What each language shows for a few controls (literal translations, as a player would read them).
struct Shown {
    const char* language;
    const char* start;
    const char* countCaption;
    const char* levelCaption;
    const char* time;
    const char* speed;
    const char* raiseLevel;
};

void PrintTo(const Shown& shown, std::ostream* out) { *out << (*shown.language != 0 ? shown.language : "as written"); }

const Shown kShown[] = {
    {"", "开始", "练习字数：", "练习级别", "37秒", "12.5字/秒", "升高级别"},
    {"en", "Start", "Letters:", "Level", "37 s", "12.5 c/s", "Raise the level"},
    {"zh_Hant", "開始", "練習字數：", "練習級別", "37秒", "12.5字/秒", "升高級別"},
};

class LanguageTest : public ::testing::TestWithParam<Shown> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui::installTranslation(*qApp, QString::fromUtf8(GetParam().language)));
        window = std::make_unique<ui::MainWindow>();
        window->showCentred();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        ui::installTranslation(*qApp, {});
    }

    template<typename T = QWidget> T* control(const char* name) const
    {
        auto* widget = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The widest read-outs a game shows: thousands of letters, hours of seconds, 100 %, a fast typist.
    void showWidestReadouts()
    {
        window->setCaption(game::Readout::PracticeCount, "9999");
        window->setCaption(game::Readout::PracticeTime, "9999秒");
        window->setCaption(game::Readout::Accuracy, "100%");
        window->setCaption(game::Readout::Speed, "99.9字/秒");
    }

    static QString accessibleName(QObject* object)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    }

    std::unique_ptr<ui::MainWindow> window;
};

TEST_P(LanguageTest, ControlsShowTheLanguagesTexts)
{
    const Shown& shown = GetParam();
    EXPECT_EQ(control<QPushButton>("按钮1")->text(), QString::fromUtf8(shown.start));
    EXPECT_EQ(control<QLabel>("标签6")->text(), QString::fromUtf8(shown.countCaption));
    EXPECT_EQ(control<QLabel>("标签5")->text(), QString::fromUtf8(shown.levelCaption));
    // Numbers keep their form: a decimal point, no grouping, in every language.
    window->setCaption(game::Readout::PracticeTime, "37秒");
    window->setCaption(game::Readout::Speed, "12.5字/秒");
    window->setCaption(game::Readout::PracticeCount, "12345");
    window->setCaption(game::Readout::Accuracy, "66.7%");
    EXPECT_EQ(control<QLabel>("标签_计时")->text(), QString::fromUtf8(shown.time));
    EXPECT_EQ(control<QLabel>("标签_速度")->text(), QString::fromUtf8(shown.speed));
    EXPECT_EQ(control<QLabel>("标签_练习字数")->text(), QStringLiteral("12345"));
    EXPECT_EQ(control<QLabel>("标签_正确率")->text(), QStringLiteral("66.7%"));
}

// Each text lies inside its control, and no two texts overlap (captions and read-outs share edges).
TEST_P(LanguageTest, EveryTextFitsItsControl)
{
    showWidestReadouts();
    QApplication::processEvents();
    struct Drawn {
        QWidget* control;
        QRect text; // in the client's coordinates
    };
    std::vector<Drawn> drawn;
    for (QLabel* label : window->client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // The ink of the text, drawn from the left edge and centred vertically: a full-width colon at the
        // end has its ink at its left, and the rest of its advance may pass the edge.
        const QFontMetrics metrics(label->font());
        const QRect inside = label->contentsRect();
        const QRect ink = metrics.tightBoundingRect(label->text());
        EXPECT_LE(ink.right() + 1, inside.width())
            << label->objectName().toStdString() << " cuts " << label->text().toStdString();
        EXPECT_LE(ink.height(), inside.height()) << label->objectName().toStdString();
        drawn.push_back({label,
            QRect(label->pos() + inside.topLeft() + QPoint(ink.left(), 0), QSize(ink.width(), inside.height()))});
    }
    for (QPushButton* button : window->client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        const QFontMetrics metrics(button->font());
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
            + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int width = metrics.horizontalAdvance(button->text());
        EXPECT_LE(width + margin, button->width())
            << button->objectName().toStdString() << " cuts " << button->text().toStdString();
        QRect text(0, 0, width, metrics.height());
        text.moveCenter(button->geometry().center());
        drawn.push_back({button, text});
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            if (drawn[i].text.width() > 0 && drawn[j].text.width() > 0) {
                EXPECT_FALSE(drawn[i].text.intersects(drawn[j].text))
                    << drawn[i].control->objectName().toStdString() << " overlaps "
                    << drawn[j].control->objectName().toStdString();
            }
        }
    }
}

// The compiled-in cut of the caption face carries every character the captions show in this language:
// a character missing from it would be drawn by another face, or as a box.
TEST_P(LanguageTest, CaptionFaceCarriesEveryCharacter)
{
    QFont face(ui::kCaptionFace);
    face.setStyleStrategy(QFont::NoFontMerging);
    ASSERT_EQ(QFontInfo(face).family(), ui::kCaptionFace);
    const QRawFont raw = QRawFont::fromFont(face);
    ASSERT_TRUE(raw.isValid());
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    ui::HistoryWindow history(ui::HistoryWindow::Source {}, app::bindFigureCharts(ZORVANE_FIGURE_CHART_DIR));
    for (QLabel* label : history.findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : history.findChildren<QAbstractButton*>())
        texts << button->text();
    texts << history.windowTitle();
    for (const QString& text : texts) {
        for (const char32_t c : text.toUcs4())
            EXPECT_TRUE(raw.supportsCharacter(c))
                << "U+" << std::hex << static_cast<unsigned>(c) << " of " << text.toStdString();
    }
}

// Assistive technology names every control in the window's language: the level box by its caption (a
// buddy), the spin arrows by what they do, each read-out by its caption (which labels it), the stage.
TEST_P(LanguageTest, ControlsAreNamedForAssistiveTechnology)
{
    const Shown& shown = GetParam();
    auto* levelCaption = control<QLabel>("标签5");
    EXPECT_EQ(levelCaption->buddy(), control("编辑框_级别设置"));
    EXPECT_EQ(accessibleName(control("编辑框_级别设置")), QString::fromUtf8(shown.levelCaption));
    EXPECT_EQ(accessibleName(control<QToolButton>("spinUp")), QString::fromUtf8(shown.raiseLevel));
    EXPECT_FALSE(accessibleName(control<QToolButton>("spinDown")).isEmpty());
    EXPECT_NE(accessibleName(control<QToolButton>("spinDown")), accessibleName(control<QToolButton>("spinUp")));
    const struct {
        const char* readout;
        const char* caption;
    } pairs[] = {{"标签_计时", "标签3"}, {"标签_练习字数", "标签6"}, {"标签_正确率", "标签4"}, {"标签_速度", "标签7"}};
    for (const auto& pair : pairs) {
        QWidget* readout = control(pair.readout);
        auto* caption = control<QLabel>(pair.caption);
        QString captionText = caption->text();
        captionText.remove(u'：').remove(u':');
        EXPECT_EQ(accessibleName(readout), captionText) << pair.readout;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(readout);
        ASSERT_NE(accessible, nullptr);
        const auto labels = accessible->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << pair.readout;
        EXPECT_EQ(labels.front().first->object(), caption) << pair.readout;
    }
    QWidget* stage = control("动画框1");
    EXPECT_FALSE(accessibleName(stage).isEmpty());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(stage)->text(QAccessible::Description).isEmpty());
    ui::HistoryWindow history(ui::HistoryWindow::Source {}, app::bindFigureCharts(ZORVANE_FIGURE_CHART_DIR));
    for (const char* chart : {"speedChart", "accuracyChart"})
        EXPECT_FALSE(accessibleName(history.findChild<QWidget*>(QString::fromLatin1(chart))).isEmpty()) << chart;
}

// The practice record at its first size, with its longest summary (waiting rounds, a busy file): no text
// is cut, no chart title is wider than its chart, and the window did not have to grow.
TEST_P(LanguageTest, PracticeRecordTextsFitAtItsSize)
{
    std::vector<game::RoundRecord> rounds;
    for (int i = 0; i < 30; ++i) {
        game::RoundRecord round;
        round.durationMs = 3'599'000;
        round.launched = 99'999;
        round.hits = 99'998;
        round.speed = 99.9;
        round.accuracy = 99.9;
        round.mode = i % 2 == 0 ? game::RoundMode::WeakKeys : game::RoundMode::Normal;
        rounds.push_back(round);
    }
    game::HistorySnapshot snapshot;
    snapshot.totals = game::practiceTotals(rounds);
    snapshot.totals.rounds = 99'999; // more than are shown: the charts say "the last 30"
    snapshot.recent = rounds;
    snapshot.waiting = 99;
    snapshot.busy = true;
    ui::HistoryWindow history(ui::HistoryWindow::Source {[] {}, [](const QString&) {}, [](const auto&) {}},
        app::bindFigureCharts(ZORVANE_FIGURE_CHART_DIR));
    history.show();
    history.showSnapshot(snapshot);
    QApplication::processEvents();
    EXPECT_LE(history.minimumSizeHint().width(), 800) << "the window grows for its texts";
    for (QLabel* label : history.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&history) || label->wordWrap() || label->text().isEmpty())
            continue;
        const QRect ink = QFontMetrics(label->font()).tightBoundingRect(label->text());
        EXPECT_LE(ink.right() + 1, label->contentsRect().width()) << label->text().toStdString();
    }
    for (QPushButton* button : history.findChildren<QPushButton*>()) {
        if (button->isVisibleTo(&history)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
    for (const char* name : {"speedChart", "accuracyChart"}) {
        auto* view = history.findChild<QChartView*>(QString::fromLatin1(name));
        ASSERT_NE(view, nullptr);
        const QChart* chart = view->chart();
        EXPECT_LE(QFontMetrics(chart->titleFont()).horizontalAdvance(chart->title()), view->width())
            << chart->title().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguage, LanguageTest, ::testing::ValuesIn(kShown), [](const ::testing::TestParamInfo<Shown>& info) {
        const std::string language = info.param.language;
        return language.empty() ? std::string("AsWritten") : language;
    });

} // namespace
