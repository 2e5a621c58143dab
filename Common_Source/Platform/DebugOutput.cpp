/*
 * Sends debugger text to standard error, flushed at once; null text is ignored.
 */
#include "DebugOutput.h"

#include <cstdio>

namespace platform {
void DebugOutput(const char* text)
{
    if (!text)
        return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}
} // namespace platform
