/*
 * Resolves the test folders from build-time macros, gives each caller a newly emptied temporary
 * folder under the build tree, and reads sample text sources whole into a string.
 */
#include "TestPaths.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testing_support {

std::string SampleDataDir() { return GAME_SAMPLE_DATA_DIR; }
std::string TestSourceDir() { return GAME_TEST_SOURCE_DIR; }

std::string MakeTempDir(const std::string& tag)
{
    // The process id and this counter keep folder names distinct across parallel test processes
    // and across calls. Errors from removal and creation go into ec and are ignored.
    static std::atomic<int> counter {0};
    namespace fs = std::filesystem;
    fs::path dir = fs::path(GAME_BINARY_DIR) / "test-tmp" /
                   (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}

bool ReadSampleText(const std::string& name, std::string* text)
{
    std::ifstream in(TestSourceDir() + "/../tools/sampledata/text/" + name, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

} // namespace testing_support
