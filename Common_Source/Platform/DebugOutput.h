#pragma once
// Debugger output: on this platform the text goes to standard error.
namespace platform {
void DebugOutput(const char* text);
}
