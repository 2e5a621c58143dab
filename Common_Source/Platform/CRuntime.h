#pragma once
// The C runtime's pseudo-random generator as the game expects it: values 0..32767
// from a linear congruential generator (multiplier 214013, increment 2531011,
// bits 16..30 of the state). Game code calls these, never the C library's rand,
// whose range and sequence differ between platforms.
namespace crt {

constexpr int kRandMax = 32767;

int rand();
void srand(unsigned int seed);

} // namespace crt
