// Shared body of the image decoder fuzz targets: any bytes must give pixels
// or none, never a crash, a leak or an overrun.
#pragma once

#include "Image/ImageDecoders.h"

#include <cstddef>
#include <cstdint>

inline int FuzzDecodeImage(const char* extension, const std::uint8_t* data, std::size_t size)
{
    DecodedImage image = DecodeImage(extension, data, size);
    if (image.ok()) {
        // Touch the whole buffer so an overstated size is caught.
        volatile std::uint8_t sink = 0;
        for (std::size_t i = 0; i < image.byteCount; i += 4096)
            sink = sink + image.pixels[i];
        sink = sink + image.pixels[image.byteCount - 1];
    }
    return 0;
}
