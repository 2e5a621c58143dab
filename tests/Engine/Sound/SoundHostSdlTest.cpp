/*
 * Drives the SDL back-end on SDL's dummy driver, so nothing is heard but mixing still runs and
 * sounds end on their own schedule. A fixture resets the audio subsystem before each test so the
 * chosen driver takes effect on the next Init. The tests cover falling back when no device opens,
 * calls made before Init, per-channel and global pause, stopping channels, and looping music
 * streams and modules. Anything that ends in real time is polled with WaitFor rather than checked
 * after a fixed sleep.
 */
#include "Sound/SoundHostSdl.h"
#include "SoundTestData.h"
#include "TestDiagnostics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// Polls `condition` every 5 ms until it holds or the timeout passes.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check after the deadline, so a condition that becomes true during the final sleep
    // still counts.
    return condition();
}

// Starts every test from an uninitialised SDL audio subsystem, on the dummy
// driver unless a test asks otherwise, so nothing is heard and results do not
// depend on the machine's sound card.
class SoundHostSdlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SDL picks its audio driver when the subsystem starts, so it is shut down first for the
        // variable below to be read by the next Init.
        SDL_AudioQuit();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SoundHostSdlTest, FallsBackToTheDummyDriverWhenNoDeviceOpens)
{
    // A driver that does not exist fails like a machine without sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Init should not fail here; it is expected to retry on the dummy driver.
    SoundHostSdl host;
    host.Init();
    EXPECT_TRUE(host.IsInitialised());
    EXPECT_EQ("dummy", host.DriverName());

    // Playback state still advances: a 20 ms sample ends by itself.
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(882);
    // A positive handle means the fallback device still decodes and accepts samples.
    const int32_t sample = host.LoadSample(ogg.data(), static_cast<int>(ogg.size()));
    ASSERT_GT(sample, 0);
    const int32_t channel = host.PlaySample(sample, false);
    ASSERT_GT(channel, 0);
    // The dummy device keeps consuming audio, so a non-looping channel goes inactive without any
    // call from the test.
    EXPECT_TRUE(WaitFor([&] { return !host.IsChannelActive(channel); }));
}

TEST_F(SoundHostSdlTest, DoesNothingBeforeInit)
{
    SoundHostSdl host;
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(882);
    // Before Init every load and play is refused with -1 and reports nothing as active.
    EXPECT_EQ(-1, host.LoadSample(ogg.data(), static_cast<int>(ogg.size())));
    EXPECT_EQ(-1, host.LoadMusic(ogg.data(), static_cast<int>(ogg.size()), false));
    EXPECT_EQ(-1, host.PlaySample(1, false));
    EXPECT_FALSE(host.IsChannelActive(1));
    EXPECT_FALSE(host.PlayMusic(1, 1));
    // These have no result; they only must not crash on a host that was never started.
    host.PauseAll();
    host.SetVolumes(1, 2, 3);
    host.StopMusic(1);
}

TEST_F(SoundHostSdlTest, ChannelsPauseResumeAndStopWhileTheDeviceRuns)
{
    SoundHostSdl host;
    host.Init();
    ASSERT_EQ("dummy", host.DriverName());
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(4410); // 100 ms
    const int32_t sample = host.LoadSample(ogg.data(), static_cast<int>(ogg.size()));
    ASSERT_GT(sample, 0);

    // Two channels on one sample must get distinct numbers.
    const int32_t looping = host.PlaySample(sample, true);
    const int32_t paused = host.PlaySample(sample, false);
    ASSERT_GT(looping, 0);
    ASSERT_GT(paused, 0);
    EXPECT_NE(looping, paused);
    // Paused right after starting, so it cannot reach its end during the sleep below.
    host.SetChannelPaused(paused, true);

    // Well past the sample's length: the looping channel and the paused one
    // are both still active.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(host.IsChannelActive(looping));
    EXPECT_TRUE(host.IsChannelActive(paused));

    host.SetChannelPaused(paused, false);
    // Once unpaused, the remaining 100 ms plays out and the channel ends.
    EXPECT_TRUE(WaitFor([&] { return !host.IsChannelActive(paused); }));

    host.StopChannel(looping);
    EXPECT_FALSE(host.IsChannelActive(looping));
    // The paused channel ended by itself and the looping one was just stopped, so the sample has
    // no voices left.
    EXPECT_EQ(0, host.VoiceCount(sample));
}

TEST_F(SoundHostSdlTest, GlobalPauseHoldsEveryChannelUntilResumed)
{
    SoundHostSdl host;
    host.Init();
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(2205); // 50 ms
    const int32_t sample = host.LoadSample(ogg.data(), static_cast<int>(ogg.size()));
    ASSERT_GT(sample, 0);
    // Pausing before the start checks that a channel started during a global pause is held as
    // well.
    host.PauseAll();
    const int32_t channel = host.PlaySample(sample, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(host.IsChannelActive(channel));
    host.ResumeAll();
    EXPECT_TRUE(WaitFor([&] { return !host.IsChannelActive(channel); }));
}

TEST_F(SoundHostSdlTest, MusicStreamsAndModulesPlayUntilStopped)
{
    SoundHostSdl host;
    host.Init();
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(2205);
    const std::vector<uint8_t> mod = sound_test::MakeModule();
    const int32_t stream = host.LoadMusic(ogg.data(), static_cast<int>(ogg.size()), false);
    const int32_t module = host.LoadMusic(mod.data(), static_cast<int>(mod.size()), true);
    ASSERT_GT(stream, 0);
    ASSERT_GT(module, 0);
    // An Ogg file is no module and junk is neither.
    EXPECT_EQ(-1, host.LoadMusic(ogg.data(), static_cast<int>(ogg.size()), true));
    const std::vector<uint8_t> junk(100, 7);
    {
        // Each junk load should print exactly these diagnostics: the music load through the stream
        // opener and the sample load through the sample decoder.
        testing_support::ExpectedErrors expected({"OpenOggStream: not a playable Ogg Vorbis file", "DecodeOggSample: not a playable Ogg Vorbis file"});
        EXPECT_EQ(-1, host.LoadMusic(junk.data(), static_cast<int>(junk.size()), false));
        EXPECT_EQ(-1, host.LoadSample(junk.data(), static_cast<int>(junk.size())));
    }

    // A music handle also works as a channel in IsChannelActive below.
    EXPECT_TRUE(host.PlayMusic(stream, 1));
    EXPECT_TRUE(host.PlayMusic(module, 1));
    // Both loop: well past the stream's 50 ms they still play.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(host.IsChannelActive(stream));
    EXPECT_TRUE(host.IsChannelActive(module));
    host.StopMusic(stream);
    EXPECT_FALSE(host.IsChannelActive(stream));
    host.FreeMusic(module);
    EXPECT_FALSE(host.IsChannelActive(module));
    // A freed module can no longer be played.
    EXPECT_FALSE(host.PlayMusic(module, 1));
    // An invalid handle must be ignored.
    host.FreeMusic(-1);
}

} // namespace
