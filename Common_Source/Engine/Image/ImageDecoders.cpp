#include "ImageDecoders.h"

DecodedImage DecodeImage(const std::string& extension, const std::uint8_t* bytes, std::size_t size)
{
    if (extension == "webp")
        return DecodeWebp(bytes, size);
    if (extension == "jpg")
        return DecodeJpeg(bytes, size);
    if (extension == "png")
        return DecodePng(bytes, size);
    if (extension == "pvr")
        return IsPvr3(bytes, size) ? DecodePvr3(bytes, size) : DecodePvrLegacy(bytes, size);
    return DecodedImage {};
}
