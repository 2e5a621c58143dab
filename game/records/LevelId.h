#pragma once
// A level reference: its number and whether it is a comic-strip level.
#include <cstdint>
#include <string>

struct LevelId {
    int32_t number = 0;
    int32_t isComics = 0;

    // "level" or "comics", then the number padded with zeros to three digits.
    std::string Key() const
    {
        std::string digits = std::to_string(number);
        if (number < 10)
            digits = "0" + digits;
        if (number < 100)
            digits = "0" + digits;
        return (isComics ? "comics" : "level") + digits;
    }
    std::string FileName() const { return Key() + ".lvl"; }
    bool operator==(const LevelId& o) const { return number == o.number && isComics == o.isComics; }
};
