// savekill: the game's own saves in a loop, for scripts/kill-test to kill in
// the middle of them, and the check that every save it leaves reads whole.
//
//   savekill make DIR COUNT   players.txt with COUNT players (and the other
//                             saves) in the save folder DIR
//   savekill players DIR      reads the saves, then saves players.txt again
//                             and again (another player current each time)
//   savekill level-end DIR    reads the saves, then makes the saves of a won
//                             level's end again and again: players.txt,
//                             settings.txt, statistics.txt
//   savekill check DIR COUNT  reads the saves as the game's start does; exits
//                             1 when one is not whole or players are missing
//
// The saving modes print "saving <ms per save>" once the first round is on
// disk, then save until they are killed.
#include "Files/FileSystem.h"
#include "progress/LivesRefill.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"
#include "progress/StatisticsFile.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: savekill make DIR COUNT | players DIR | level-end DIR | check DIR COUNT\n");
    return 2;
}

// The save folder as the game's user folder; no data folder.
void OpenFolder(const std::string& dir)
{
    CreateDirectoryPath(dir);
    g_fileSystem.Init(dir + "/no-data", dir);
}

void ReadSaves()
{
    LoadSettings();
    LoadPlayers();
    LoadStatistics();
}

template <typename Round>
int SaveForever(Round round)
{
    const auto start = std::chrono::steady_clock::now();
    if (!round())
        return 1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("saving %.1f\n", ms);
    std::fflush(stdout);
    for (;;)
        if (!round())
            return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string mode = argv[1];
    const std::string dir = argv[2];
    OpenFolder(dir);
    if (mode == "make" && argc == 4) {
        LoadSettings();
        const long count = std::strtol(argv[3], nullptr, 10);
        for (long i = 0; i < count; ++i) {
            std::unique_ptr<Player> player = CreatePlayer();
            player->money[Player::kStarsSlot] = int32_t(i % 50);
            Player* listed = AddPlayer(std::move(player));
            if (!g_currentPlayer)
                g_currentPlayer = listed;
        }
        g_gameStatistics.totalScore = 1;
        return SavePlayers() && SaveSettings() && SaveStatistics() ? 0 : 1;
    }
    if (mode == "players" && argc == 3) {
        ReadSaves();
        size_t next = 0;
        return SaveForever([&] {
            g_currentPlayer = g_players[next++ % g_players.size()].get();
            return SavePlayers();
        });
    }
    if (mode == "level-end" && argc == 3) {
        ReadSaves();
        // As the in-level scene books a won level.
        return SaveForever([] {
            AdvanceCurrentPlayerLevel();
            AddCurrentPlayerStars(1);
            const bool players = SavePlayers();
            GiveLifeBack();
            g_gameStatistics.totalScore += 1;
            return players && SaveSettings() && SaveStatistics();
        });
    }
    if (mode == "check" && argc == 4) {
        // Every broken save is reported on standard error by its reader.
        ReadSaves();
        const size_t expected = size_t(std::strtol(argv[3], nullptr, 10));
        if (g_players.size() != expected) {
            std::fprintf(stderr, "savekill: %zu players read, %zu expected\n", g_players.size(), expected);
            return 1;
        }
        return 0;
    }
    return Usage();
}
