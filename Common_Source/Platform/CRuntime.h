#pragma once
// The C runtime's pseudo-random generator as the game expects it: values 0..32767
// from a linear congruential generator (multiplier 214013, increment 2531011,
// bits 16..30 of the state). Game code calls these, never the C library's rand,
// whose range and sequence differ between platforms.
namespace crt {

constexpr int kRandMax = 32767;

int rand();
void srand(unsigned int seed);

// Blocks of a megabyte or more (decoded images, the GL driver's texture
// copies) come straight from the system and go back to it when freed, so
// resident memory follows what is alive; without this the C library raises
// that bound as big blocks are freed and keeps them in its heaps (one per
// thread). Once a process, before the big allocations.
void ReturnLargeBlocksToSystem();
// Gives the free pages inside the C library's heaps (the main one and the
// threads') back to the system: after a scene change has freed what the old
// scene held, the smaller blocks leave holes that stay resident otherwise.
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
