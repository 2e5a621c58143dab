#pragma once
// Message boxes in the tests (Platform/MessageBoxes.h). Every test program's
// main puts a guard in place of the system's boxes: a box that no test asked
// for is reported as an error (failing the running test) and answered as not
// shown, so a real box never waits for a click under the tests. A test that
// expects boxes puts a RecordingMessageBoxes in place for its lifetime.
#include "Platform/MessageBoxes.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ShownBox {
    platform::WindowHandle owner;
    std::string caption;
    std::string text;
};

// Records every box; each is shown and closed by the player at once, or, with
// `shows` false, not shown, for the reason in `failure`.
class RecordingMessageBoxes : public platform::MessageBoxes {
public:
    RecordingMessageBoxes();
    ~RecordingMessageBoxes() override;
    bool ShowWarning(platform::WindowHandle owner, const std::string& caption, const std::string& text,
                     std::string* error) override;

    std::vector<ShownBox> boxes;
    bool shows = true;
    std::string failure = "no display";
    // Runs while a box is open, before it closes (to see what waits for it).
    std::function<void()> whileOpen;

private:
    platform::MessageBoxes* m_previous;
};

// The guard of the tests' main.
void InstallMessageBoxGuard();

} // namespace testing_support
