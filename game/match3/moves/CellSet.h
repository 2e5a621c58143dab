#pragma once
// A set of board cells by row-major index (0 .. kFieldCells - 1) in two
// words: the move search and move scoring build, test and compare many of
// them, and the board's frame update walks its watched cells with them;
// std::bitset's checked access and memory round trips would cost more than
// the work itself there. Indices must be on the board.
#include "field/FieldTypes.h"

#include <cstddef>
#include <cstdint>

class CellSet {
public:
    static_assert(kFieldCells > 64 && kFieldCells <= 128, "two words per set");

    // Two named words rather than an array, so that a set built in a loop
    // can stay in registers.
    void Set(size_t i) { (i < 64 ? m_low : m_high) |= Bit(i); }
    void Reset(size_t i) { (i < 64 ? m_low : m_high) &= ~Bit(i); }
    bool Test(size_t i) const { return ((i < 64 ? m_low : m_high) & Bit(i)) != 0; }
    void Clear()
    {
        m_low = 0;
        m_high = 0;
    }
    // Every cell of the board.
    static CellSet All()
    {
        CellSet all;
        all.m_low = ~uint64_t(0);
        all.m_high = (uint64_t(1) << (kFieldCells - 64)) - 1;
        return all;
    }
    // Calls f (index) for every cell of the set, in row-major order.
    template <typename F>
    void ForEach(F f) const
    {
        for (uint64_t w = m_low; w != 0; w &= w - 1)
            f(size_t(__builtin_ctzll(w)));
        for (uint64_t w = m_high; w != 0; w &= w - 1)
            f(size_t(64 + __builtin_ctzll(w)));
    }
    // The first cell of the set at index from or later; kFieldCells when
    // there is none (for passes whose set may grow as they go).
    size_t NextFrom(size_t from) const
    {
        if (from < 64) {
            if (const uint64_t w = m_low & (~uint64_t(0) << from); w != 0)
                return size_t(__builtin_ctzll(w));
            from = 64;
        }
        if (from >= size_t(kFieldCells))
            return size_t(kFieldCells);
        if (const uint64_t w = m_high & (~uint64_t(0) << (from - 64)); w != 0)
            return size_t(64 + __builtin_ctzll(w));
        return size_t(kFieldCells);
    }
    // Every cell of this set is in other.
    bool IsSubsetOf(const CellSet& other) const { return ((m_low & ~other.m_low) | (m_high & ~other.m_high)) == 0; }

private:
    static uint64_t Bit(size_t i) { return uint64_t(1) << (i & 63); }

    uint64_t m_low = 0;
    uint64_t m_high = 0;
};
