#pragma once
#include "WindowHandle.h"

#include <string>

// Modal message boxes of the windowing system. The game shows one kind: a
// warning with a single OK button over its window, which waits for the
// player's click. The boxes in use are a seam: tests install a stand-in that
// records what would have been shown, so no box ever waits for a click there.
namespace platform {

class MessageBoxes {
public:
    MessageBoxes() = default;
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;
    virtual ~MessageBoxes() = default;

    // A modal box with a warning icon, the caption, the text (one line per
    // '\n') and one OK button, owned by the window (null: no owner); returns
    // once it is closed. False when no box could be shown (no display, for
    // one), with the system's reason in *error.
    virtual bool ShowWarning(WindowHandle owner, const std::string& caption, const std::string& text,
                             std::string* error) = 0;
};

// The windowing system's boxes.
MessageBoxes& SystemMessageBoxes();
// The boxes in use: the installed stand-in, else the system's.
MessageBoxes& CurrentMessageBoxes();
// Puts a stand-in in place (null: the system's boxes again); returns the
// stand-in it replaces (null when the system's were in use).
MessageBoxes* InstallMessageBoxes(MessageBoxes* boxes);

} // namespace platform
