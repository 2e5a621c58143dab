/*
 * Finds the VmRSS line of /proc/self/status and parses the kilobyte count after its label; 0 when
 * the file or line is missing.
 */
#include "ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace testing_support {

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

} // namespace testing_support
