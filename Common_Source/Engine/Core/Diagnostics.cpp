#include "Diagnostics.h"

#include "Platform/DebugOutput.h"

#include <cstdarg>
#include <cstdio>

void ReportError(const char* format, ...)
{
    // One buffer of 1024 bytes: longer text is cut to 1023 characters.
    static char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    platform::DebugOutput(buffer);
}
