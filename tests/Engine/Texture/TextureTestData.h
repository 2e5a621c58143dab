#pragma once
// A data folder of files written by the test, scanned by the global file
// system, and a renderer without OpenGL for the texture cache.
#include "FakeRenderer.h"
#include "TestImages.h"
#include "TestPaths.h"

#include "Files/FileSystem.h"
#include "Render/RenderState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class TextureTestData : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataDir = testing_support::MakeTempDir("texture-data");
        userDir = testing_support::MakeTempDir("texture-user");
        auto owned = std::make_unique<FakeRenderer>();
        renderer = owned.get();
        state = std::make_unique<RenderState>(std::move(owned));
    }

    void TearDown() override { g_fileSystem.Init(dataDir + "/none", userDir + "/none"); }

    void Write(const std::string& name, const test_images::Bytes& bytes)
    {
        std::filesystem::path path = std::filesystem::path(dataDir) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::string& name, const std::string& text)
    {
        Write(name, test_images::Bytes(text.begin(), text.end()));
    }
    // Scans the folder (after the files are written).
    void Scan() { g_fileSystem.Init(dataDir, userDir); }

    std::string dataDir;
    std::string userDir;
    FakeRenderer* renderer = nullptr;
    std::unique_ptr<RenderState> state;
};
