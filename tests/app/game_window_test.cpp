// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The game through the real main window and its real handlers, on Qt's offscreen platform, with a
// stepped clock: Start, falling letters, the clock, Stop, a lost letter and the road of one hit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/figure_chart_binding.h"
#include "app/game_session.h"
#include "app/practice_history.h"
#include "assets/assets.h"
#include "fakes/manual_clock.h"
#include "fakes/recording_sound_player.h"
#include "fakes/temporary_directory.h"
#include "game/game.h"
#include "platform/system/program_directory.h"
#include "platform/system/seeded_random.h"
#include "stage/stage.h"
#include "ui/font_substitution.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/period_timer.h"
#include "ui/stage_view.h"

namespace {

class GameWindowTest : public ::testing::Test {
protected:
    GameWindowTest()
        : session(window, letters,
            app::GameMachine {.stageClock = [this] { return clock.nowMs; },
                .uptime = clock,
                .random = random,
                .sounds = sounds,
                .wake = [this] { wakeTicker(); },
                .gameRunning =
                    [this](bool running) {
                        runningNotices.push_back({running, letters.size()});
                    }})
    {
        window.showCentred();
        QApplication::processEvents();
    }

    template<typename T = QWidget> T* control(const char* name) const
    {
        return window.findChild<T*>(QString::fromUtf8(name));
    }

    // What the program's ticker does when a handler wakes it: here, whatever the test asks for.
    void wakeTicker()
    {
        if (onWake)
            onWake();
    }

    QString caption(const char* name) const { return control<QLabel>(name)->text(); }

    void setLevel(const char* text) { control<QLineEdit>("编辑框_级别设置")->setText(QString::fromUtf8(text)); }

    void clickStart() { control<QPushButton>("按钮1")->click(); }
    void clickStop() { control<QPushButton>("按钮2")->click(); }

    // Moves time on in 5 ms ticks, never later than the program's ticker would.
    void advance(int ms)
    {
        for (int t = 0; t < ms; t += 5) {
            clock.nowMs += 5;
            session.stage().tick(clock.nowMs);
        }
        window.controls().stage->stageChanged();
    }

    // Ticks until the condition holds or the limit passes; returns whether it held.
    template<typename Condition> bool advanceUntil(Condition condition, int limitMs)
    {
        for (int t = 0; t < limitMs; t += 5) {
            if (condition())
                return true;
            advance(5);
        }
        return condition();
    }

    [[nodiscard]] stage::SpriteView spriteOf(const game::FallingLetter& letter) const
    {
        return const_cast<app::GameSession&>(session).stage().sprite(letter.spriteId);
    }

    // What the machine was told of games starting and stopping, with how many letters fell then.
    struct RunningNotice {
        bool running;
        std::size_t letters;
    };
    std::vector<RunningNotice> runningNotices;
    std::function<void()> onWake;
    fakes::ManualClock clock;
    fakes::RecordingSoundPlayer sounds;
    platform::SeededRandom random;
    ui::MainWindow window;
    game::FallingLetters letters;
    app::GameSession session;
};

bool isGameCharacter(const std::string& text)
{
    return text.size() == 1 && ((text[0] >= '0' && text[0] <= '9') || (text[0] >= 'A' && text[0] <= 'Z'));
}

bool hasRedPixels(const stage::ImageView& image)
{
    for (const auto pixel : image.pixels) {
        if (pixel == 0xFFFF0000u)
            return true;
    }
    return false;
}

TEST_F(GameWindowTest, StartLaunchesTenRedCharactersAcrossTheTopOfTheLanes)
{
    clickStart();
    ASSERT_EQ(letters.size(), 10u);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto& letter = letters.at(i);
        EXPECT_EQ(letter.column, static_cast<int>(i) + 1);
        EXPECT_TRUE(isGameCharacter(letter.text)) << letter.text;
        const auto sprite = spriteOf(letter);
        EXPECT_EQ(sprite.x, 42 * letter.column);
        EXPECT_EQ(sprite.y, 0);
        EXPECT_TRUE(sprite.visible);
        EXPECT_TRUE(hasRedPixels(sprite.image)) << "lane " << letter.column;
    }
    EXPECT_EQ(caption("标签_练习字数"), QStringLiteral("10"));
    EXPECT_EQ(window.findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"))->period(), 1000);
    QApplication::processEvents();
    EXPECT_TRUE(control("动画框1")->hasFocus());
}

// From the level box, Start gives the keys back to the stage.
TEST_F(GameWindowTest, StartGivesTheStageTheKeyboardFocus)
{
    control("编辑框_级别设置")->setFocus();
    ASSERT_FALSE(control("动画框1")->hasFocus());
    clickStart();
    QApplication::processEvents();
    EXPECT_TRUE(control("动画框1")->hasFocus());
}

// A click into the level box during a game takes the keys until the next launch: a lost letter's
// replacement gives them back, once the tick that launched it has returned, not in its middle.
TEST_F(GameWindowTest, AReplacementGivesTheKeysBackAfterItsTick)
{
    setLevel("10");
    clickStart();
    QApplication::processEvents();
    auto* box = control<QLineEdit>("编辑框_级别设置");
    box->setFocus();
    QTest::keyClicks(box, "7");
    const stage::SpriteId lost = letters.at(0).spriteId;
    ASSERT_TRUE(advanceUntil([&] { return !letters.findLetterBySprite(lost).has_value(); }, 5'000));
    EXPECT_TRUE(box->hasFocus()); // the tick has launched, the focus has not moved yet
    QApplication::processEvents();
    EXPECT_TRUE(control("动画框1")->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("107")); // left as typed: within 0..255
}

// Start, a key and Stop each wake the ticker once the game has changed the stage, so the ticker
// finds what is due then: the opening wave one interval on, a new shot one step of 10 ms on, and
// after Stop nothing. The clock changes no sprite and wakes nobody.
TEST_F(GameWindowTest, HandlersWakeTheTickerAfterTheGameHasChangedTheStage)
{
    struct Wake {
        std::size_t sprites;
        std::optional<std::int64_t> dueMs;
    };
    std::vector<Wake> wakes;
    onWake = [&] { wakes.push_back({session.stage().spriteCount(), session.stage().nextDueMs()}); };

    clickStart();
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_EQ(wakes[0].sprites, 11u); // the hidden master and ten letters
    EXPECT_EQ(wakes[0].dueMs, 500);

    advance(100);
    QTest::keyClick(control("动画框1"), static_cast<Qt::Key>(letters.at(0).text[0]));
    ASSERT_EQ(wakes.size(), 2u);
    EXPECT_EQ(wakes[1].sprites, 12u);
    EXPECT_EQ(wakes[1].dueMs, 110);

    emit window.findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"))->ticked();
    clickStop();
    ASSERT_EQ(wakes.size(), 3u);
    EXPECT_EQ(wakes[2].sprites, 0u);
    EXPECT_EQ(wakes[2].dueMs, std::nullopt);
}

// The machine hears of each Start and Stop (it keeps its audio device open only while a game runs),
// after the game has launched its wave or cleared the stage; keys and the clock say nothing.
// What the game made of each key that fired nothing: the character it took the key for.
class WrongPresses : public game::GameObserver {
public:
    void wrongPress(char ch) override { characters += ch; }
    std::string characters;
};

// A key on the stage reaches the game as its virtual-key code, whatever Shift or the keypad say: a
// shifted letter is the letter, a keypad digit the digit; keypad minus and Shift+1 without a scan code
// are no characters at all.
TEST_F(GameWindowTest, StageKeysReachTheGameAsVirtualKeyCodes)
{
    clickStart();
    std::string absentLetters, absentDigits; // no falling letter shows them: each press is a wrong one
    for (char c = '0'; c <= 'Z'; c = c == '9' ? 'A' : static_cast<char>(c + 1)) {
        if (!letters.findLetterByText(std::string(1, c)))
            (c <= '9' ? absentDigits : absentLetters) += c;
    }
    ASSERT_TRUE(!absentLetters.empty() && absentDigits.size() >= 2);
    const char letter = absentLetters[0], digit = absentDigits[0], keypadDigit = absentDigits[1];
    WrongPresses presses;
    session.game().setObserver(&presses);
    QWidget* stage = control("动画框1");
    QTest::keyClick(stage, static_cast<Qt::Key>(letter));
    QTest::keyClick(stage, static_cast<Qt::Key>(letter), Qt::ShiftModifier);
    QTest::keyClick(stage, static_cast<Qt::Key>(digit));
    QTest::keyClick(stage, static_cast<Qt::Key>(keypadDigit), Qt::KeypadModifier);
    QTest::keyClick(stage, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(stage, Qt::Key_Exclam, Qt::ShiftModifier);
    session.game().setObserver(nullptr);
    EXPECT_EQ(presses.characters, std::string({letter, letter, digit, keypadDigit}));
}

TEST_F(GameWindowTest, StartAndStopTellTheMachineAfterTheGamesWork)
{
    clickStart();
    QTest::keyClick(control("动画框1"), static_cast<Qt::Key>(letters.at(0).text[0]));
    emit window.findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"))->ticked();
    clickStop();
    clickStart();
    ASSERT_EQ(runningNotices.size(), 3u);
    EXPECT_TRUE(runningNotices[0].running);
    EXPECT_EQ(runningNotices[0].letters, 10u);
    EXPECT_FALSE(runningNotices[1].running);
    EXPECT_EQ(runningNotices[1].letters, 0u);
    EXPECT_TRUE(runningNotices[2].running);
}

TEST_F(GameWindowTest, ClockShowsWholeSecondsSinceStart)
{
    clickStart();
    advance(10'000);
    emit window.findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"))->ticked();
    EXPECT_EQ(caption("标签_计时"), QStringLiteral("10秒"));
}

struct Pace {
    const char* level;
    int intervalMs;
};

TEST_F(GameWindowTest, LettersStepTenPixelsPerIntervalOfTheLevel)
{
    for (const Pace pace : {Pace {"1", 500}, Pace {"10", 50}}) {
        setLevel(pace.level);
        clickStart();
        const auto first = letters.at(0);
        advance(pace.intervalMs - 5);
        EXPECT_EQ(spriteOf(first).y, 0) << "level " << pace.level;
        advance(5);
        EXPECT_EQ(spriteOf(first).y, 10) << "level " << pace.level;
        advance(pace.intervalMs * 3);
        EXPECT_EQ(spriteOf(first).y, 40) << "level " << pace.level;
        clickStop();
    }
}

TEST_F(GameWindowTest, StopEmptiesStageAndListAndKeepsTheReadOuts)
{
    clickStart();
    advance(2'000);
    emit window.findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"))->ticked();
    const QString count = caption("标签_练习字数");
    const QString time = caption("标签_计时");
    clickStop();
    EXPECT_EQ(session.stage().spriteCount(), 0u);
    EXPECT_TRUE(letters.empty());
    EXPECT_EQ(caption("标签_练习字数"), count);
    EXPECT_EQ(caption("标签_计时"), time);
    EXPECT_EQ(window.findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"))->period(), 0);
}

TEST_F(GameWindowTest, LostLetterIsReplacedInItsLane)
{
    setLevel("10");
    clickStart();
    const auto first = letters.at(0);
    ASSERT_TRUE(advanceUntil([&] { return letters.findLetterBySprite(first.spriteId) == std::nullopt; }, 5'000));
    EXPECT_FALSE(session.stage().contains(first.spriteId));
    ASSERT_EQ(letters.size(), 10u);
    int inFirstLane = 0;
    for (const auto& letter : letters.letters())
        inFirstLane += letter.column == first.column ? 1 : 0;
    EXPECT_EQ(inFirstLane, 1) << "one replacement in the lost letter's lane";
    EXPECT_GE(caption("标签_练习字数").toInt(), 11);
    EXPECT_EQ(session.game().state().hitCount, 0);
}

// Press the key of a falling character: the shot rises in its lane, the character explodes where
// the shot met it, the read-outs count the hit and a new character falls in the same lane.
TEST_F(GameWindowTest, RoadOfOneHit)
{
    clickStart();
    advance(600); // the letters have taken one step
    const auto target = letters.at(0);
    const auto targetSprite = spriteOf(target);
    QTest::keyClick(control("动画框1"), static_cast<Qt::Key>(target.text[0]));
    EXPECT_EQ(sounds.countOf(assets::shotSound()), 1);

    ASSERT_TRUE(advanceUntil([&] { return session.game().state().hitCount == 1; }, 1'000));
    EXPECT_EQ(caption("标签_正确率"), QStringLiteral("10%"));
    EXPECT_TRUE(caption("标签_速度").endsWith(QStringLiteral("字/秒"))) << caption("标签_速度").toStdString();
    EXPECT_GE(sounds.countOf(assets::impactSound()), 1);

    const auto explosion = session.stage().sprite(target.spriteId);
    ASSERT_EQ(explosion.id, target.spriteId) << "the letter's sprite lives on as the explosion";
    EXPECT_EQ(explosion.x, 42 * target.column + 5 - 28);
    EXPECT_LT(explosion.y, targetSprite.y + 40);
    EXPECT_FALSE(letters.findLetterBySprite(target.spriteId).has_value());

    const auto& replacement = letters.at(letters.size() - 1);
    EXPECT_EQ(replacement.column, target.column);
    EXPECT_EQ(spriteOf(replacement).y, 0);
    EXPECT_EQ(session.game().state().practiceCount, 11);
    EXPECT_EQ(caption("标签_练习字数"), QStringLiteral("11"));

    ASSERT_TRUE(advanceUntil([&] { return !session.stage().contains(target.spriteId); }, 1'000))
        << "the explosion plays once and vanishes";
}

// The read-outs the game writes (time, accuracy, speed, with their units) are drawn from the compiled-in
// cut of the CJK face alone, like the captions: none of them sends Qt to the system's 5 MB face.
TEST_F(GameWindowTest, ReadOutsNeedNoFaceButTheCompiledInOne)
{
    clickStart();
    advance(600);
    QTest::keyClick(control("动画框1"), static_cast<Qt::Key>(letters.at(0).text[0]));
    ASSERT_TRUE(advanceUntil([&] { return session.game().state().hitCount == 1; }, 1'000));
    emit window.findChild<ui::PeriodTimer*>(QStringLiteral("时钟1"))->ticked();
    ASSERT_TRUE(caption("标签_计时").endsWith(QStringLiteral("秒")));

    QFont face(ui::kCaptionFace);
    face.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(face);
    for (const QLabel* label : window.findChildren<QLabel*>())
        for (const char32_t c : label->text().toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << label->objectName().toStdString() << ": " << label->text().toStdString();
}

// The practice history's recorder keeps the uptime it is given: a temporary one is refused.
static_assert(std::is_constructible_v<app::PracticeHistory, game::Game&, const fakes::ManualClock&, ui::MainWindow&>);
static_assert(!std::is_constructible_v<app::PracticeHistory, game::Game&, fakes::ManualClock, ui::MainWindow&>);

// F2 opens the practice record over the window. It reads the rounds through the practice history, off
// the GUI thread: the round just played reaches the window once read. The window goes with the practice
// history, so no window is left reading through a keeper that is gone.
TEST_F(GameWindowTest, PracticeRecordGoesWithThePracticeHistory)
{
    const TemporaryDirectory data;
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
    auto history = std::make_unique<app::PracticeHistory>(session.game(), clock, window);
    clickStart();
    advance(600);
    clickStop();
    emit window.historyRequested();
    const QPointer<ui::HistoryWindow> record = window.findChild<ui::HistoryWindow*>();
    ASSERT_FALSE(record.isNull());
    EXPECT_TRUE(record->isVisible());
    auto* totals = record->findChild<QLabel*>(QStringLiteral("totals"));
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return totals->isVisible(); }, 5000));
    EXPECT_TRUE(totals->text().startsWith(QStringLiteral("共 1 轮 · 发出 10 个字符"))) << totals->text().toStdString();
    history.reset();
    EXPECT_TRUE(record.isNull());
    qunsetenv("XDG_DATA_HOME");
}

// The practice record shown alone (zorvane --history), taken over when 练习薄弱键 makes the game: it
// follows the rounds as they end, and F2 brings it forward rather than opening a second one.
TEST_F(GameWindowTest, PracticeRecordShownAloneFollowsTheGameMadeFromIt)
{
    const TemporaryDirectory data;
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
    auto alone = std::make_unique<ui::HistoryWindow>(
        ui::HistoryWindow::Source {[] {}, [](const QString&) {}, [](const auto&) {}},
        app::bindFigureCharts(platform::programDirectory()));
    alone->show();
    const QPointer<ui::HistoryWindow> record = alone.get();
    auto history = std::make_unique<app::PracticeHistory>(session.game(), clock, window,
        [this](const game::CharacterWeights& weights) { session.startWeakKeyRound(weights); });
    history->adoptWindow(std::move(alone));
    clickStart();
    advance(600);
    clickStop();
    auto* totals = record->findChild<QLabel*>(QStringLiteral("totals"));
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return totals->text().startsWith(QStringLiteral("共 1 轮")); }, 5000))
        << totals->text().toStdString();
    emit window.historyRequested();
    EXPECT_EQ(window.findChild<ui::HistoryWindow*>(), nullptr);
    EXPECT_TRUE(record->isVisible());
    history.reset();
    EXPECT_TRUE(record.isNull());
    qunsetenv("XDG_DATA_HOME");
}

// "练习薄弱键" (Alt+P) in the practice record starts a round aimed at the weak keys in the main window, at
// the level in the level box, with the keys on the stage and the caption saying so; Start gives back the
// uniform draw and the plain caption, and so does Stop.
TEST_F(GameWindowTest, WeakKeysButtonStartsARoundInTheMainWindowThatTheCaptionNames)
{
    const TemporaryDirectory data;
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
    auto history = std::make_unique<app::PracticeHistory>(session.game(), clock, window,
        [this](const game::CharacterWeights& weights) { session.startWeakKeyRound(weights); });
    setLevel("7");
    emit window.historyRequested();
    auto* record = window.findChild<ui::HistoryWindow*>();
    ASSERT_NE(record, nullptr);
    QApplication::setActiveWindow(record);
    QTest::keyClick(record, Qt::Key_P, Qt::AltModifier); // pressed now, released (clicked) a moment later
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.game().mode() == game::RoundMode::WeakKeys; }, 2000));
    EXPECT_EQ(session.game().state().level, 7);
    EXPECT_EQ(letters.size(), 10u);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zorvane - 薄弱键练习"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return control("动画框1")->hasFocus(); }, 2000));
    ASSERT_FALSE(runningNotices.empty());
    EXPECT_TRUE(runningNotices.back().running);

    clickStart();
    EXPECT_EQ(session.game().mode(), game::RoundMode::Normal);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zorvane"));
    QApplication::setActiveWindow(record);
    QTest::keyClick(record, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowTitle() == QStringLiteral("Zorvane - 薄弱键练习"); }, 2000));
    clickStop();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zorvane"));
    // The open practice record follows the rounds as they end: weak, normal, weak.
    auto* totals = record->findChild<QLabel*>(QStringLiteral("totals"));
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return totals->text().startsWith(QStringLiteral("共 3 轮")); }, 5000))
        << totals->text().toStdString();
    history.reset();
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
