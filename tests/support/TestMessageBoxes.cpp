/*
 * A single guard object, installed by the tests' main, turns any box into an error report and a
 * refusal. RecordingMessageBoxes installs itself on construction and puts the previous handler
 * back on destruction, so nested recorders unwind in reverse order back to the guard.
 */
#include "TestMessageBoxes.h"

#include "Core/Diagnostics.h"

namespace testing_support {

namespace {

class MessageBoxGuard : public platform::MessageBoxes {
public:
    bool ShowWarning(platform::WindowHandle, const std::string& caption, const std::string& text,
                     std::string* error) override
    {
        // An error report reaches the diagnostic sink, where the watch fails the running test
        // unless ExpectedErrors takes it.
        Report(Severity::Error, "Tests", "A message box no test expected: %s: %s\n", caption.c_str(), text.c_str());
        if (error)
            *error = "the tests show no message boxes";
        return false;
    }
};

// A namespace-scope object, so the pointer installed for the whole run stays valid.
MessageBoxGuard g_guard;

} // namespace

RecordingMessageBoxes::RecordingMessageBoxes() : m_previous(platform::InstallMessageBoxes(this)) { }

RecordingMessageBoxes::~RecordingMessageBoxes() { platform::InstallMessageBoxes(m_previous); }

bool RecordingMessageBoxes::ShowWarning(platform::WindowHandle owner, const std::string& caption,
                                        const std::string& text, std::string* error)
{
    boxes.push_back({owner, caption, text});
    // A box that is not shown gets the failure text and never runs whileOpen.
    if (!shows) {
        if (error)
            *error = failure;
        return false;
    }
    if (whileOpen)
        whileOpen();
    return true;
}

void InstallMessageBoxGuard() { platform::InstallMessageBoxes(&g_guard); }

} // namespace testing_support
