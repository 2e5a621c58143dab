// What the board plays, as a recording sound back-end hears it: the swap and
// its swing back, the match sounds climbing through a move (one a frame), the
// bonus sounds per kind, the shuffle, the level's end, and the landing
// sounds' pick.
#include "BoardFixture.h"
#include "FakeSoundHost.h"
#include "TestBoards.h"

#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "match3/levels/LevelRules.h"
#include "match3/media/BoardResources.h"
#include "Sound/SoundFiles.h"
#include "Sound/SoundManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A data folder with a stand-in file for every effect and event sound, a
// recording back-end, and the names of the samples it was asked to start.
class HeardSounds {
public:
    HeardSounds()
    {
        const std::string root = MakeTestDataDir("board-sounds");
        for (const char* name : g_effectSoundFiles)
            Put(root, name);
        for (const char* name : g_eventSoundFiles)
            Put(root, name);
        g_fileSystem.Init(root + "/data", root + "/user");
        auto host = std::make_unique<FakeSoundHost>();
        m_host = host.get();
        g_soundManager.InitWithHost(std::move(host));
        g_soundEnabled = true;
    }
    ~HeardSounds()
    {
        g_soundManager.InitWithHost(nullptr);
        g_fileSystem.Reset();
    }
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    // The started samples whose names pass the filter, in order.
    std::vector<std::string> Heard(const std::function<bool(const std::string&)>& keep) const
    {
        std::vector<std::string> names;
        for (int32_t handle : m_host->playedSamples) {
            const std::string name = NameOf(handle);
            if (keep(name))
                names.push_back(name);
        }
        return names;
    }
    std::vector<std::string> Heard(const std::vector<std::string>& prefixes) const
    {
        return Heard([&](const std::string& name) {
            for (const std::string& prefix : prefixes)
                if (name.compare(0, prefix.size(), prefix) == 0)
                    return true;
            return false;
        });
    }

private:
    static void Put(const std::string& root, const char* name)
    {
        std::ofstream(root + "/data/" + name, std::ios::binary) << "OggS stand-in";
    }
    static std::string NameOf(int32_t handle)
    {
        for (const char* const* table : {g_effectSoundFiles, g_eventSoundFiles}) {
            const int n = table == g_effectSoundFiles ? kEffectSoundCount : kEventSoundCount;
            for (int i = 0; i < n; ++i)
                if (g_soundManager.SampleHandle(table[i]) == handle)
                    return table[i];
        }
        return "?";
    }

    FakeSoundHost* m_host = nullptr;
};

// ---- swaps and matches

struct MoveSoundsCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::pair<CellPos, CellPos>> moves;
    std::vector<std::string> heard;
};

TEST(BoardSounds, SwapsAndTheMatchSoundsOfAMove)
{
    const MoveSoundsCase cases[] = {
        {"no match: the chips swing back", Striped({}), {{{6, 4}, {6, 5}}}, {"chip_swap.ogg", "chip_swap_back.ogg"}},
        {"one match", Striped({{4, 4, "1"}, {4, 5, "1"}, {3, 3, "1"}}), {{{3, 3}, {4, 3}}}, {"chip_swap.ogg", "chip_match1.ogg"}},
        // The 2s of row 4 fall away and bring the 1 of (3, 4) beside the 1s
        // of (4, 2) and (4, 3): the cascade's group climbs to the second
        // sound; the next move starts again from the first.
        {"a cascade climbs, the next move starts again",
         Striped({{4, 2, "1"}, {4, 3, "1"}, {4, 4, "2"}, {4, 5, "2"}, {3, 6, "2"}, {3, 4, "1"}}),
         {{{3, 6}, {4, 6}}, {{7, 11}, {8, 11}}},
         {"chip_swap.ogg", "chip_match1.ogg", "chip_match2.ogg", "chip_swap.ogg", "chip_match1.ogg"}},
    };
    for (const MoveSoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        HeardSounds sounds;
        // A goal nobody reaches keeps the level going; no refill, so only the
        // test's pattern matches.
        BoardFixture f(c.rows, WithGoals(Puzzle(), {100}, {0}, 30));
        for (const auto& move : c.moves)
            ASSERT_TRUE(f.Move(move.first, move.second));
        EXPECT_EQ(sounds.Heard({"chip_swap", "chip_match"}), c.heard);
    }
}

TEST(BoardSounds, MatchSoundsClimbOneAFrameUpToTheSeventh)
{
    // Ten single-cell groups in row 0 whose timers run out in frames 1, 1,
    // 2, 3, ..., 9 of 10 ms each.
    HeardSounds sounds;
    BoardFixture f(Striped({}));
    BoardProbe probe = f.Probe();
    const float timers[10] = {5, 5, 15, 25, 35, 45, 55, 65, 75, 85};
    for (int c = 0; c < 10; ++c) {
        MatchGroup g;
        g.cells = {{0, c}};
        probe.Groups().push_back(g);
        f.Cell(0, c).state = CellState::Matched;
        f.Cell(0, c).timer = timers[c];
    }
    for (int frame = 0; frame < 9; ++frame) {
        probe.UpdateCellTimers(10.0f);
        g_frameTime = 100.0f; // past the repeat guard of the same sound
        g_soundManager.Update();
    }
    // Two groups going in the first frame sound once; from the seventh
    // group on the sound stays the seventh.
    EXPECT_EQ(sounds.Heard({"chip_match"}),
              (std::vector<std::string> {"chip_match1.ogg", "chip_match2.ogg", "chip_match3.ogg", "chip_match4.ogg",
                                         "chip_match5.ogg", "chip_match6.ogg", "chip_match7.ogg", "chip_match7.ogg",
                                         "chip_match7.ogg"}));
    EXPECT_TRUE(probe.Groups()[0].sounded);
    EXPECT_FALSE(probe.Groups()[1].sounded);
}

// ---- bonus chips

TEST(BoardSounds, EachBonusKindSoundsItsApplyOnce)
{
    // Kinds 1 to 9 sound when their own chip goes, the boomerangs when they
    // are sent.
    const char* const expected[12] = {
        nullptr,
        "bonus_apply1.ogg",
        "bonus_apply1.ogg",
        "bonus_apply1.ogg",
        "bonus_apply1.ogg",
        "bonus_apply5.ogg",
        "bonus_apply5.ogg",
        "bonus_apply7.ogg",
        "bonus_apply8.ogg",
        "bonus_apply9.ogg",
        "bonus_apply10.ogg",
        "bonus_apply10.ogg",
    };
    for (int kind = 1; kind <= 11; ++kind) {
        SCOPED_TRACE(kind);
        HeardSounds sounds;
        const std::string code = "bk" + std::to_string(kind);
        BoardFixture f(Striped({{4, 5, code.c_str()}}), WithGoals(Puzzle(), {100}, {0}, 30));
        ASSERT_TRUE(f.Move({4, 5}, {4, 5})); // a click fires a colourless bonus chip
        EXPECT_EQ(sounds.Heard({"bonus_apply"}), std::vector<std::string> {expected[kind]});
    }
}

// ---- shuffle and the level's end

struct EndSoundsCase {
    const char* what;
    BoardOptions options;
    std::function<void(BoardFixture&)> play;
    std::vector<std::string> heard;
};

std::vector<std::string> TooFewOfAnyColour()
{
    // Two chips of each colour and bonus chips between walls.
    std::vector<std::string> rows(kFieldRows, "+ + + + + + + + + + + +");
    rows[4] = "1 2 3 4 5 bk1 1 2 3 4 5 bk2";
    return rows;
}

TEST(BoardSounds, ShuffleCompleteAndFailed)
{
    const EndSoundsCase cases[] = {
        {"a board without a move is shuffled",
         {},
         [](BoardFixture& f) {
             // As a level's random chips: none fixed. Idle finds no move.
             ReloadRows(f, TiledBoard());
             for (int r = 0; r < kFieldRows; ++r)
                 for (int c = 0; c < kFieldColumns; ++c)
                     f.Cell(r, c).fixed = false;
             f.Probe().SetState(FieldState::Idle);
             ASSERT_EQ(f.Board().State(), FieldState::Shuffle);
             f.RunUntilIdle();
         },
         {"m3_shuffle_field.ogg"}},
        {"a board that cannot be shuffled loses",
         {},
         [](BoardFixture& f) {
             ReloadRows(f, TooFewOfAnyColour());
             f.Probe().SetState(FieldState::Shuffle);
             ASSERT_TRUE(f.RunUntilOver());
         },
         {"m3_level_failed.ogg"}},
        {"the goals reached: complete",
         {}, // no goals: the first move completes the level
         [](BoardFixture& f) {
             ASSERT_TRUE(f.Board().PlayMove({1, 2}, {0, 2}));
             ASSERT_TRUE(f.RunUntilOver());
             ASSERT_TRUE(f.Board().IsWon());
         },
         {"m3_level_complete.ogg"}},
        {"the last move without the goals: failed",
         WithGoals({}, {100}, {0}, 1),
         [](BoardFixture& f) {
             ASSERT_TRUE(f.Board().PlayMove({1, 2}, {0, 2}));
             ASSERT_TRUE(f.RunUntilOver());
             ASSERT_FALSE(f.Board().IsWon());
         },
         {"m3_level_failed.ogg"}},
    };
    for (const EndSoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        HeardSounds sounds;
        BoardFixture f(QuietBoard(), c.options);
        c.play(f);
        EXPECT_EQ(sounds.Heard([](const std::string& name) {
            return name == "m3_shuffle_field.ogg" || name == "m3_level_complete.ogg" || name == "m3_level_failed.ogg";
        }),
                  c.heard);
    }
}

// ---- the landing sound

TEST(ChipAddSound, NeverTheSameTwiceInARowAndNeverTheFirstOneFirst)
{
    HeardSounds sounds;
    const std::string names[3] = {"chip_add1.ogg", "chip_add2.ogg", "chip_add3.ogg"};
    int firsts[3] = {};
    int counts[3] = {};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        ResetChipAddSound();
        crt::srand(seed);
        const size_t before = sounds.Heard({"chip_add"}).size();
        for (int i = 0; i < 20; ++i) {
            PlayChipAddSound();
            g_frameTime = 100.0f; // past the repeat guard of the same sound
            g_soundManager.Update();
        }
        const std::vector<std::string> all = sounds.Heard({"chip_add"});
        ASSERT_EQ(all.size(), before + 20);
        const std::vector<std::string> heard(all.begin() + long(before), all.end());
        EXPECT_NE(heard[0], names[0]);
        for (size_t i = 1; i < heard.size(); ++i)
            EXPECT_NE(heard[i], heard[i - 1]) << i;
        for (int k = 0; k < 3; ++k) {
            firsts[k] += heard[0] == names[k];
            for (const std::string& name : heard)
                counts[k] += name == names[k];
        }
    }
    // Both other sounds open a run, and all three are heard.
    EXPECT_GT(firsts[1], 0);
    EXPECT_GT(firsts[2], 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(counts[k], 0) << names[k];
}

} // namespace
