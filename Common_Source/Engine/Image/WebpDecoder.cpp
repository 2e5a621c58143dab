/*
 * Decodes a WebP byte buffer into a DecodedImage of four bytes per texel. The header gives the
 * size and AllocatePaddedImage makes the buffer. libwebp then writes RGBA straight into that
 * buffer, and ClearPadding runs only after a successful decode. Every failure returns an empty
 * DecodedImage.
 */
#include "Core/Diagnostics.h"
#include "ImageDecoders.h"
#include "PaddedImage.h"

#include <webp/decode.h>

DecodedImage DecodeWebp(const std::uint8_t* bytes, std::size_t size)
{
    DecodedImage image;
    if (!bytes || size == 0)
        return image;

    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return image;
    if (WebPGetFeatures(bytes, size, &config.input) != VP8_STATUS_OK) {
        Report(Severity::Error, "Images", "DecodeWebp: not a WebP image\n");
        return image;
    }
    if (!AllocatePaddedImage(image, config.input.width, config.input.height, 4, "DecodeWebp"))
        return DecodedImage {};

    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.pixels.get();
    // Rows are paddedWidth texels apart in the buffer, so libwebp is told that row stride rather
    // than the image width.
    config.output.u.RGBA.stride = image.paddedWidth * 4;
    config.output.u.RGBA.size = image.byteCount;
    const VP8StatusCode status = WebPDecode(bytes, size, &config);
    // Called on both success and failure, before the status is looked at.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        Report(Severity::Error, "Images", "DecodeWebp: decoding failed (status %d)\n", static_cast<int>(status));
        return DecodedImage {};
    }
    ClearPadding(image, 4);
    image.format = 2;
    return image;
}
