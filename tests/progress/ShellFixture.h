#pragma once
// Game-shell tests run on fresh temporary data and user folders, with every
// shell global back at its defaults and the timers on a clock the test sets.
#include "Frontends/GameTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace shell_test {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The injected wall clock, seconds since 1970.
    static int64_t s_now;
    static int64_t Clock() { return s_now; }

    // A file of the user folder as the game wrote it, descrambled; empty when
    // missing.
    std::string ReadUserFile(const std::string& name);
    // Stores a file in the user folder, scrambled, as the game would.
    void WriteUserFile(const std::string& name, const std::string& text);
    bool UserFileExists(const std::string& name) const;

    std::string m_dataDir;
    std::string m_userDir;
};

} // namespace shell_test
