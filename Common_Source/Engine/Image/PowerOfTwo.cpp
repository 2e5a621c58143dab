/*
 * Doubles from 8 until it covers n: 100 gives 128.
 */
#include "PowerOfTwo.h"

int RoundToPowerOfTwo(int n)
{
    if (n > kMaxTextureSide)
        return 0;
    int side = 8;
    while (side < n)
        side *= 2;
    return side;
}
