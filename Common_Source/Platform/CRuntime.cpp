#include "CRuntime.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace crt {
namespace {
// The state starts as if seeded with 1, like the C runtime it stands in for.
uint32_t g_randState = 1;
} // namespace

int rand()
{
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}

void srand(unsigned int seed)
{
    g_randState = seed;
}

void ReturnLargeBlocksToSystem()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void ReturnFreeMemoryToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace crt
