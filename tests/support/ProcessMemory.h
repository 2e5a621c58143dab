#pragma once
// The process's own memory figures, for soak tests and benchmark counters.

namespace testing_support {

// Resident set size now, in kilobytes (VmRSS of /proc/self/status); 0 when
// it cannot be read.
long ResidentKilobytes();

} // namespace testing_support
