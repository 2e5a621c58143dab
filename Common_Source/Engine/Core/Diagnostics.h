#pragma once
// Diagnostic output of the engine: printf-style text, cut to 1023 characters,
// sent to the debugger output (standard error on this platform). No log file.
void ReportError(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
