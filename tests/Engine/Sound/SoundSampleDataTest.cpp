// The generated sample data through the sound manager on the real back-end:
// the preload list, every sound of the file tables and every music track.
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Sound/SoundFiles.h"
#include "Sound/SoundManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(SoundSampleData, EveryTabledSoundAndTrackLoads)
{
    const std::string dir = testing_support::SampleDataDir();
    if (!std::filesystem::exists(dir + "/sounds.preload")) {
        GTEST_SKIP() << "no sample data in " << dir;
    }
    g_fileSystem.Init(dir, testing_support::MakeTempDir("sound-user"));
    SDL_AudioQuit();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundManager manager;
    manager.Init();
    unsetenv("SDL_AUDIODRIVER");

    manager.LoadPreloadedSamples();
    EXPECT_NE(-1, manager.SampleHandle("click.ogg")); // first on the list

    std::vector<std::string> samples(g_effectSoundFiles, g_effectSoundFiles + kEffectSoundCount);
    samples.insert(samples.end(), g_eventSoundFiles, g_eventSoundFiles + kEventSoundCount);
    samples.push_back(g_mapUpgradeSoundFile);
    for (const std::string& name : samples) {
        SCOPED_TRACE(name);
        manager.LoadSample(name);
        EXPECT_NE(-1, manager.SampleHandle(name));
    }
    for (const char* name : g_musicFiles) {
        SCOPED_TRACE(name);
        manager.PlayMusic(name, 0.0f);
        EXPECT_NE(-1, manager.MusicHandle(name));
        EXPECT_EQ(manager.MusicHandle(name), manager.CurrentMusic());
    }
}

} // namespace
