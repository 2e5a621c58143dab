/*
 * Tests the sound manager's bookkeeping against the recording FakeSoundHost: the repeat guard,
 * load caching, delayed sounds, music switching and the enable flags. A data folder of generated
 * Ogg files, a module, an empty file and a scrambled preload list is written once per suite and
 * mounted in the global file system. Each test gets a new manager built on a new fake host, and
 * frames are simulated by setting `g_frameTime` and calling Update. The last test runs the same
 * chain over the real SDL back-end on the dummy driver.
 */
#include "Core/FrameGlobals.h"
#include "FakeSoundHost.h"
#include "Files/FileSystem.h"
#include "Sound/SoundHostSdl.h"
#include "Sound/SoundManager.h"
#include "SoundTestData.h"
#include "Text/StringScrambler.h"
#include "TestPaths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A data folder with a few generated sounds, mounted in the file system.
class SoundManagerTest : public testing::Test {
protected:
    // Runs once for the whole suite, so every test reads the same files.
    static void SetUpTestSuite()
    {
        const std::string dir = testing_support::MakeTempDir("sound_manager");
        const std::vector<uint8_t> effect = sound_test::MakeToneOgg(2205);
        WriteFile(dir + "/click.ogg", effect);
        WriteFile(dir + "/boom.ogg", effect);
        WriteFile(dir + "/music_menu.ogg", sound_test::MakeToneOgg(4410, 2, 44100, 220.0f));
        WriteFile(dir + "/music_gameplay1.ogg", sound_test::MakeToneOgg(4410, 2, 44100, 330.0f));
        WriteFile(dir + "/theme.MO3", sound_test::MakeModule());
        // A zero-byte file: loading it must never reach the back-end.
        WriteFile(dir + "/empty.ogg", {});
        // Entries are split over a line break with a tab, and missing.ogg names no file, so the
        // parser and the skip of unreadable entries are both exercised.
        const std::string list = "PreloadedSounds = click.ogg,\n\tboom.ogg, missing.ogg\n";
        std::string stored = list;
        // The list is stored scrambled, so it is scrambled here before writing.
        StringScrambler::Scramble(stored);
        WriteFile(dir + "/sounds.preload", std::vector<uint8_t>(stored.begin(), stored.end()));
        MountDataDirectory(dir);
    }

    // Sound and music are re-enabled and the frame time reset because tests change these globals.
    void SetUp() override
    {
        g_soundEnabled = true;
        g_musicEnabled = true;
        g_frameTime = 16.0f;
        auto host = std::make_unique<FakeSoundHost>();
        // The manager owns the host after the move; this raw pointer stays valid while `manager`
        // lives and lets tests inspect it.
        fake = host.get();
        manager.InitWithHost(std::move(host));
    }

    // Stands for one frame of `ms` milliseconds; the manager's clock and delays advance by this
    // frame time in Update.
    void Frame(float ms)
    {
        g_frameTime = ms;
        manager.Update();
    }

    // The user folder points at a path that is never created.
    static void MountDataDirectory(const std::string& dir) { g_fileSystem.Init(dir, dir + "/no_user_folder"); }

    SoundManager manager;
    FakeSoundHost* fake = nullptr;
};

TEST_F(SoundManagerTest, InitStartsTheBackEndAtFullVolume)
{
    EXPECT_EQ(1, fake->inits);
    // Music, sound and a third volume all start at 100.
    EXPECT_EQ((std::vector<int> {100, 100, 100}), fake->volumes);
    EXPECT_EQ(fake, g_soundHost);
    // The sound clock starts at zero on Init.
    EXPECT_FLOAT_EQ(0.0f, g_soundClock);
}

TEST_F(SoundManagerTest, RepeatGuardRefusesTheSameSampleWithin75Ms)
{
    manager.LoadSample("click.ogg");
    manager.LoadSample("boom.ogg");
    const int32_t first = manager.PlaySample("click.ogg");
    EXPECT_GT(first, 0);
    EXPECT_EQ(-1, manager.PlaySample("click.ogg")); // same frame: plays once
    EXPECT_GT(manager.PlaySample("boom.ogg"), 0);   // another name is not held back
    // 50 ms after the first start is still inside the 75 ms window.
    Frame(50.0f);
    EXPECT_EQ(-1, manager.PlaySample("click.ogg"));
    // 50 + 25 = 75 ms: at exactly the limit the guard lets it through.
    Frame(25.0f); // exactly 75 ms later
    EXPECT_GT(manager.PlaySample("click.ogg"), 0);
    // The two refused clicks never reached the back-end: only the first click, the boom and the
    // last click did.
    EXPECT_EQ(3u, fake->playedSamples.size());
}

TEST_F(SoundManagerTest, SamplesNeverLoadedOrMissingDoNotPlay)
{
    EXPECT_EQ(-1, manager.PlaySample("click.ogg")); // exists, never loaded
    manager.LoadSample("missing.ogg");
    manager.LoadSample("empty.ogg");
    EXPECT_EQ(-1, manager.PlaySample("missing.ogg"));
    // Neither the missing nor the empty file reaches the back-end.
    EXPECT_TRUE(fake->sampleLoads.empty());
    EXPECT_TRUE(fake->playedSamples.empty());

    // A failed load is not kept, so the next load tries again.
    fake->failLoads = true;
    manager.LoadSample("click.ogg");
    EXPECT_EQ(-1, manager.SampleHandle("click.ogg"));
    fake->failLoads = false;
    manager.LoadSample("click.ogg");
    manager.LoadSample("click.ogg");
    EXPECT_NE(-1, manager.SampleHandle("click.ogg"));
    // The failed load and one successful load; the third call found the cached handle and did not
    // load again.
    EXPECT_EQ(2u, fake->sampleLoads.size());
}

TEST_F(SoundManagerTest, DisabledSoundStillLoadsButPlaysNothingAndRecordsNothing)
{
    g_soundEnabled = false;
    manager.LoadSample("click.ogg");
    EXPECT_NE(-1, manager.SampleHandle("click.ogg"));
    EXPECT_EQ(-1, manager.PlaySample("click.ogg"));
    EXPECT_TRUE(fake->playedSamples.empty());
    // No start was recorded, so the guard does not hold the next one back.
    g_soundEnabled = true;
    // Same frame as the refused play, yet it starts, so a play while disabled does not arm the
    // guard.
    EXPECT_GT(manager.PlaySample("click.ogg"), 0);
}

TEST_F(SoundManagerTest, AFailedStartIsNotRecordedAsAStart)
{
    manager.LoadSample("click.ogg");
    fake->failPlays = true;
    EXPECT_EQ(-1, manager.PlaySample("click.ogg"));
    // A failed start is not tracked as a channel.
    EXPECT_TRUE(manager.Channels().empty());
    fake->failPlays = false;
    // Same frame: the failed start did not arm the repeat guard.
    const int32_t channel = manager.PlaySample("click.ogg");
    EXPECT_GT(channel, 0);
    EXPECT_EQ(std::vector<int32_t> {channel}, manager.Channels());
}

TEST_F(SoundManagerTest, UpdatePrunesEndedChannelsAndStopAllStopsTheRest)
{
    manager.LoadSample("click.ogg");
    manager.LoadSample("boom.ogg");
    const int32_t a = manager.PlaySample("click.ogg");
    const int32_t b = manager.PlaySample("boom.ogg");
    // Removing it from the fake's active set stands for the sound ending by itself.
    fake->active.erase(a); // ended by itself
    Frame(16.0f);
    EXPECT_EQ(std::vector<int32_t> {b}, manager.Channels());
    manager.StopAllSamples();
    // Only the channel still tracked is stopped; the ended one was dropped by the Update.
    EXPECT_EQ(std::vector<int32_t> {b}, fake->stoppedChannels);
    EXPECT_TRUE(manager.Channels().empty());
}

TEST_F(SoundManagerTest, DelayedSoundsPlayWhenTheirDelayRunsOut)
{
    manager.LoadSample("click.ogg");
    manager.PlaySampleDelayed("click.ogg", 40.0f);
    Frame(30.0f);
    EXPECT_TRUE(fake->playedSamples.empty());
    // 30 + 10 = 40 ms reaches the delay, so the sound starts in this frame.
    Frame(10.0f);
    EXPECT_EQ(1u, fake->playedSamples.size());
}

TEST_F(SoundManagerTest, MusicEnabledAfterASwitchWhileDisabledStartsTheTrack)
{
    manager.SetMusicEnabled(false);
    manager.PlayMusic("music_menu.ogg", 0.0f);
    const int32_t menu = manager.MusicHandle("music_menu.ogg");
    ASSERT_NE(-1, menu);
    // While music is disabled the track is loaded and remembered as requested but not played.
    EXPECT_TRUE(fake->playedMusic.empty()); // only the request is recorded
    EXPECT_EQ(menu, manager.RequestedMusic());
    EXPECT_EQ(-1, manager.CurrentMusic());

    manager.SetMusicEnabled(true);
    // Enabling music starts the requested track straight away, without waiting for an Update.
    EXPECT_EQ(std::vector<int32_t> {menu}, fake->playedMusic); // the back-end plays from the start
    EXPECT_EQ(menu, manager.CurrentMusic());
    EXPECT_TRUE(g_musicEnabled);

    // Turning it off and on restarts the same track.
    manager.SetMusicEnabled(false);
    EXPECT_EQ(-1, manager.CurrentMusic());
    EXPECT_EQ(menu, fake->stoppedMusic.back());
    manager.SetMusicEnabled(true);
    // Turning music back on restarts the same track, so it appears twice.
    EXPECT_EQ((std::vector<int32_t> {menu, menu}), fake->playedMusic);
}

TEST_F(SoundManagerTest, SwitchingToTheCurrentTrackNeedsForce)
{
    manager.PlayMusic("music_menu.ogg", 0.0f);
    const int32_t menu = manager.CurrentMusic();
    manager.PlayMusic("music_menu.ogg", 0.0f);
    // Switching to the track already playing does nothing without the force flag.
    manager.SwitchMusic(menu, false, 1);
    EXPECT_EQ(1u, fake->playedMusic.size());
    manager.SwitchMusic(menu, true, 1);
    EXPECT_EQ(2u, fake->playedMusic.size());
    EXPECT_EQ(menu, manager.CurrentMusic());
}

TEST_F(SoundManagerTest, ADelayedMusicChangeIsCancelledByAnImmediateSwitch)
{
    // The track is queued by name and only loaded when its 700 ms delay ends.
    manager.PlayMusic("music_menu.ogg", 700.0f);
    EXPECT_EQ("music_menu.ogg", manager.PendingMusicName());
    for (int i = 0; i < 6; ++i) {
        Frame(50.0f); // 300 ms
    }
    // 300 ms into the delay, an immediate change must cancel the queued one.
    manager.PlayMusic("music_gameplay1.ogg", 0.0f);
    const int32_t gameplay = manager.MusicHandle("music_gameplay1.ogg");
    EXPECT_EQ(gameplay, manager.CurrentMusic());
    EXPECT_TRUE(manager.PendingMusicName().empty());
    // 1000 ms more, well past the old 700 ms delay, and the cancelled track still never starts.
    for (int i = 0; i < 20; ++i) {
        Frame(50.0f);
    }
    EXPECT_EQ(gameplay, manager.CurrentMusic());
    EXPECT_EQ(std::vector<int32_t> {gameplay}, fake->playedMusic);
    EXPECT_EQ(-1, manager.MusicHandle("music_menu.ogg")); // never even loaded
}

TEST_F(SoundManagerTest, ADelayedMusicChangeHappensWhenItsDelayEnds)
{
    manager.PlayMusic("music_gameplay1.ogg", 0.0f);
    manager.StopCurrentMusic(); // as the level-end scene does
    EXPECT_EQ(-1, manager.CurrentMusic());
    manager.PlayMusic("music_menu.ogg", 700.0f);
    // A new delayed request replaces the pending one, delay included.
    manager.PlayMusic("missing.ogg", 100.0f); // replaces the pending one
    Frame(100.0f);
    EXPECT_TRUE(manager.PendingMusicName().empty());
    // Once its delay ends the missing track is dropped and the stopped music stays stopped.
    EXPECT_EQ(-1, manager.CurrentMusic()); // a missing track switches nothing

    manager.PlayMusic("music_menu.ogg", 700.0f);
    Frame(66.0f);
    // 66 ms for ten frames in all: 660 ms, still short of 700.
    for (int i = 0; i < 9; ++i) {
        Frame(66.0f);
    }
    EXPECT_EQ(-1, manager.CurrentMusic());
    // The eleventh frame brings the total to 726 ms, past the delay.
    Frame(66.0f); // 726 ms
    EXPECT_EQ(manager.MusicHandle("music_menu.ogg"), manager.CurrentMusic());
}

TEST_F(SoundManagerTest, ModuleExtensionIsComparedInLowerCase)
{
    // The upper-case extension must still be treated as a module.
    manager.LoadMusic("theme.MO3");
    manager.LoadMusic("music_menu.ogg");
    ASSERT_EQ(2u, fake->musicLoads.size());
    EXPECT_TRUE(fake->musicLoads[0].isModule);
    EXPECT_FALSE(fake->musicLoads[1].isModule);
    EXPECT_NE(-1, manager.MusicHandle("theme.MO3"));
    // Loaded once per name.
    manager.LoadMusic("theme.MO3");
    EXPECT_EQ(2u, fake->musicLoads.size());
}

TEST_F(SoundManagerTest, PreloadListLoadsItsSamplesInOrder)
{
    // missing.ogg in the list is skipped, so only two loads reach the fake.
    manager.LoadPreloadedSamples();
    EXPECT_NE(-1, manager.SampleHandle("click.ogg"));
    EXPECT_NE(-1, manager.SampleHandle("boom.ogg"));
    EXPECT_EQ(2u, fake->sampleLoads.size());
    // The fake hands out rising handles, so the order of handles shows the order of loads.
    EXPECT_LT(manager.SampleHandle("click.ogg"), manager.SampleHandle("boom.ogg"));
}

TEST_F(SoundManagerTest, FreeingAtExitStopsAndReleasesEverything)
{
    manager.LoadSample("click.ogg");
    manager.PlayMusic("music_menu.ogg", 0.0f);
    const int32_t channel = manager.PlaySample("click.ogg");
    const int32_t sample = manager.SampleHandle("click.ogg");
    const int32_t music = manager.CurrentMusic();
    // Freeing samples also stops the channel still playing them.
    manager.FreeAllSamples();
    manager.FreeAllMusic();
    EXPECT_EQ(std::vector<int32_t> {channel}, fake->stoppedChannels);
    EXPECT_EQ(std::vector<int32_t> {sample}, fake->freedSamples);
    EXPECT_EQ(std::vector<int32_t> {music}, fake->freedMusic);
    // Freeing music clears the current track.
    EXPECT_EQ(-1, manager.CurrentMusic());
}

TEST(SoundManagerWithoutBackEnd, LoadsAndPlaysDoNothing)
{
    // No host is given, so every call below must do nothing and not crash.
    SoundManager manager;
    g_soundEnabled = true;
    manager.LoadSample("click.ogg");
    manager.LoadMusic("music_menu.ogg");
    EXPECT_EQ(-1, manager.PlaySample("click.ogg"));
    manager.PlayMusic("music_menu.ogg", 0.0f);
    manager.SetMusicEnabled(true);
    manager.Update();
    EXPECT_EQ(-1, manager.CurrentMusic());
}

// The whole chain over the real back-end on SDL's dummy driver.
TEST_F(SoundManagerTest, RealBackEndPlaysFilesFromTheDataFolder)
{
    // The real back-end opens SDL audio itself, so the subsystem is reset and the dummy driver
    // chosen before Init.
    SDL_AudioQuit();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundManager real;
    real.Init();
    // The driver is picked during Init, so the variable can be cleared right after.
    unsetenv("SDL_AUDIODRIVER");
    real.LoadSample("click.ogg");
    real.PlayMusic("music_menu.ogg", 0.0f);
    // Playing a second track replaces the first, so the menu stream below is no longer active.
    real.PlayMusic("theme.MO3", 0.0f);
    const int32_t channel = real.PlaySample("click.ogg");
    ASSERT_GT(channel, 0);
    EXPECT_NE(-1, real.CurrentMusic());
    EXPECT_EQ(real.MusicHandle("theme.MO3"), real.CurrentMusic());
    EXPECT_FALSE(g_soundHost->IsChannelActive(real.MusicHandle("music_menu.ogg")));

    // The 50 ms sample ends on its own and the next update forgets it.
    for (int i = 0; i < 500 && g_soundHost->IsChannelActive(channel); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // This Update drops the ended channel from the manager's list.
    real.Update();
    EXPECT_TRUE(real.Channels().empty());
    // The module loops, so it is still playing after the sample has ended.
    EXPECT_TRUE(g_soundHost->IsChannelActive(real.CurrentMusic()));
}

} // namespace
