// The system's message boxes where there is no display to show them on: the
// call answers at once with the reason instead of waiting for a click.
#include "MessageBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An environment variable changed for the object's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class CountingBoxes : public platform::MessageBoxes {
public:
    bool ShowWarning(platform::WindowHandle, const std::string&, const std::string&, std::string*) override
    {
        ++shown;
        return true;
    }
    int shown = 0;
};

} // namespace

TEST(MessageBoxes, WithoutADisplayTheSystemBoxAnswersAtOnceWithItsReason)
{
    // A display number nothing listens on, and no Wayland compositor.
    const ScopedEnv display("DISPLAY", ":64999");
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    EXPECT_FALSE(platform::SystemMessageBoxes().ShowWarning(nullptr, "Level load warning", "one\ntwo", &error));
    EXPECT_FALSE(error.empty());
}

TEST(MessageBoxes, AStandInTakesTheBoxesUntilItIsRemoved)
{
    CountingBoxes counting;
    platform::MessageBoxes* before = platform::InstallMessageBoxes(&counting);
    EXPECT_TRUE(platform::CurrentMessageBoxes().ShowWarning(nullptr, "c", "t", nullptr));
    EXPECT_EQ(counting.shown, 1);
    EXPECT_EQ(platform::InstallMessageBoxes(before), &counting);
    EXPECT_EQ(&platform::CurrentMessageBoxes(), before ? before : &platform::SystemMessageBoxes());
}
