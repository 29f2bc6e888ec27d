// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures "end of round to history written": from the Stop that ends a round (the recorder hands the
// finished round to the writer) until the writer's transaction has committed it to a history file in a
// temporary directory. Each round launches 60 characters over the 36 keys with hits, losses and wrong
// presses; the history grows by every round measured. Prints "history_write_ms MEDIAN MAX" in ms.
// Usage: history_bench [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/round_recorder.h"
#include "platform/history/history_keeper.h"

namespace {

class StillUptime : public game::Uptime {
public:
    std::int32_t now = 0;
    [[nodiscard]] std::int32_t uptimeMs() const override { return now; }
};

// A round as a player might play it, told to the recorder.
void playRound(game::RoundRecorder& recorder, StillUptime& uptime, int round)
{
    recorder.gameStarted(1 + round % 10, game::RoundMode::Normal);
    for (int i = 0; i < 60; ++i) {
        const char ch = game::kRoundKeys[static_cast<std::size_t>((i * 7 + round) % 36)];
        recorder.letterLaunched(ch);
        if (i % 3 == 0)
            recorder.letterLost(ch);
        else
            recorder.letterHit(ch, {"66.7%", 66.7, "1.2字/秒", 1.2});
        if (i % 5 == 0)
            recorder.wrongPress(game::kRoundKeys[static_cast<std::size_t>(i % 36)]);
    }
    uptime.now += 45'000;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::stoi(argv[1])) : 200;
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvane-history-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path directory = pattern;
    int failures = 0;
    std::vector<double> ms;
    {
        platform::HistoryKeeper writer(directory / "history.sqlite", [&failures](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            ++failures;
        });
        StillUptime uptime;
        game::RoundRecorder recorder(
            uptime, [] { return std::string("2026-12-12T15:04:05+01:00"); },
            [&writer](game::RoundRecord round) { writer.write(std::move(round)); });
        writer.flush(); // the history is open before the first measurement
        for (int i = 0; i < rounds; ++i) {
            playRound(recorder, uptime, i);
            const auto begin = std::chrono::steady_clock::now();
            recorder.gameStopped();
            writer.flush();
            const auto end = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
    }
    std::filesystem::remove_all(directory);
    if (failures > 0)
        return 1;
    std::sort(ms.begin(), ms.end());
    std::printf("history_write_ms %.2f %.2f\n", ms[ms.size() / 2], ms.back());
    return 0;
}
