#include "TestPaths.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace testing_support {

std::string SampleDataDir() { return GAME_SAMPLE_DATA_DIR; }
std::string TestSourceDir() { return GAME_TEST_SOURCE_DIR; }

std::string MakeTempDir(const std::string& tag)
{
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    fs::path dir = fs::path(GAME_BINARY_DIR) / "test-tmp" /
                   (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}

} // namespace testing_support
