#pragma once

// Largest texture side the engine creates.
constexpr int kMaxTextureSide = 8192;

// The smallest of 8, 16, 32, ..., 8192 that is at least n (8 for n <= 8), or
// 0 when n is above 8192: the side of the GL texture that holds an image side.
int RoundToPowerOfTwo(int n);
