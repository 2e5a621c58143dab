// The texture loader's decoding from memory of a ".png" file.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzDecodeImage("png", data, size);
}
