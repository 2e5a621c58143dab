#pragma once
// The start of every display suite on the sample data: a hidden window of the
// suite's size with the real renderer current in the global drawing state,
// the file system on the generated sample data and a fresh user folder, the
// sample images registered, the atlases loaded and the tile size of that
// screen. A suite derives from it, calls SampleScreenTest::SetUp() first
// (and returns when !Ready()) and SampleScreenTest::TearDown() last.
#include "TestGLWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class RendererGLSdl;

namespace testing_support {

class SampleScreenTest : public testing::Test {
protected:
    // `requiredFile`: a sample data file the suite needs (its absence means
    // the sample data was not generated); `userTag` names the temporary user
    // folder.
    SampleScreenTest(int width, int height, std::string requiredFile, std::string userTag);

    // Skips the test when no GL window can be made.
    void SetUp() override;
    // The atlases and textures dropped, the renderer shut down.
    void TearDown() override;
    // False when SetUp skipped the test or failed: the suite's own set-up
    // must not run then.
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    std::unique_ptr<TestGLWindow> window;
    RendererGLSdl* gl = nullptr;
    std::string dataDir;
    std::string userDir;

private:
    int m_width;
    int m_height;
    std::string m_requiredFile;
    std::string m_userTag;
};

} // namespace testing_support
