#pragma once
// The C runtime's pseudo-random generator as the game expects it: values 0..32767
// from a linear congruential generator (multiplier 214013, increment 2531011,
// bits 16..30 of the state). Game code calls these, never the C library's rand,
// whose range and sequence differ between platforms.
namespace crt {

constexpr int kRandMax = 32767;

int rand();
void srand(unsigned int seed);

// Blocks of up to 64 MB (decoded images, the GL driver's texture copies)
// come from the C library's heaps and stay there when freed, so that memory
// once written serves the next big block: the first write to fresh pages
// costs far more than the copy into them (on a virtual machine, milliseconds
// per megabyte). All threads share one heap, so an image a worker decoded
// serves the main thread's next block once freed. Once a process, before
// the big allocations and before any other thread allocates.
void KeepLargeBlocksInHeap();
// Gives the free pages inside the C library's heap back to the system, when
// nothing big is about to be allocated (the end of a loading, a scene change
// that freed what the old scene held), so that resident memory follows what
// is alive.
void ReturnFreeMemoryToSystem();

// The value of a hexadecimal digit as the C locale reads it (0-9, a-f, A-F),
// or -1. Inline, so the skeleton runtime uses it without linking the platform.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace crt
