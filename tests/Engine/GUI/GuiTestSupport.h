#pragma once
#include "../Sound/FakeSoundHost.h"

#include "Files/FileSystem.h"
#include "GUI/GUIRegistry.h"
#include "Sound/SoundManager.h"
#include "TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

// An empty registry, a recording sound back-end and a data folder holding
// "click.ogg", for tests of elements and the registry.
class GuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = testing_support::MakeTempDir("gui");
        std::ofstream(s_dir + "/click.ogg", std::ios::binary) << "click";
    }

    void SetUp() override
    {
        g_fileSystem.Init(s_dir, s_dir + "/user");
        g_soundEnabled = true;
        auto host = std::make_unique<FakeSoundHost>();
        sound = host.get();
        g_soundManager.InitWithHost(std::move(host));
        GUIRegistry::DeleteAll();
    }

    void TearDown() override
    {
        GUIRegistry::DeleteAll();
        g_soundManager.InitWithHost(nullptr);
    }

    // Sounds the back-end was asked to start.
    int Sounds() const { return static_cast<int>(sound->playedSamples.size()); }

    static inline std::string s_dir;
    FakeSoundHost* sound = nullptr;
};
