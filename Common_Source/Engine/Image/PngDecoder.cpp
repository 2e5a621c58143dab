#include "Core/Diagnostics.h"
#include "ImageDecoders.h"
#include "PaddedImage.h"
#include "PowerOfTwo.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace {

// The file in memory, read through libpng's read callback.
struct ReadState {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    const std::size_t remaining = state->size - state->position;
    if (count > remaining) {
        // Never returns: jumps back to the decoder.
        png_error(png, "file is truncated");
    }
    std::memcpy(out, state->data + state->position, count);
    state->position += count;
}

// libpng's default error handler ends the process without a jump buffer; this
// one reports and jumps back (png_error's longjmp goes to png_jmpbuf).
void OnError(png_structp png, png_const_charp message)
{
    Report(Severity::Error, "Images", "DecodePng: %s\n", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) { }

struct PngDecoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadState state {};
    int width = 0;
    int height = 0;
    int channels = 0;
};

// The steps that call into libpng each run under their own setjmp and hold no
// object with a destructor, so a jump out of the library skips nothing.
bool ReadHeader(PngDecoder& d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_set_user_limits(d.png, kMaxTextureSide, kMaxTextureSide);
    png_set_read_fn(d.png, &d.state, ReadBytes);
    png_read_info(d.png, d.info);

    // 8 bits per channel, one byte per sample, palettes and grey expanded to
    // RGB, a transparency chunk to alpha: always 3 or 4 channels.
    png_set_strip_16(d.png);
    png_set_packing(d.png);
    png_set_expand(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);

    d.width = static_cast<int>(png_get_image_width(d.png, d.info));
    d.height = static_cast<int>(png_get_image_height(d.png, d.info));
    d.channels = png_get_channels(d.png, d.info);
    return true;
}

bool ReadRows(PngDecoder& d, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_read_image(d.png, rows);
    png_read_end(d.png, nullptr);
    return true;
}

} // namespace

DecodedImage DecodePng(const std::uint8_t* bytes, std::size_t size)
{
    DecodedImage image;
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        Report(Severity::Error, "Images", "DecodePng: not a PNG image\n");
        return image;
    }
    PngDecoder d;
    d.state = ReadState {bytes, size, 0};
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!d.png)
        return image;
    d.info = png_create_info_struct(d.png);
    bool ok = d.info != nullptr && ReadHeader(d);
    if (ok && d.channels != 3 && d.channels != 4) {
        Report(Severity::Error, "Images", "DecodePng: %d channels are not supported\n", d.channels);
        ok = false;
    }
    ok = ok && AllocatePaddedImage(image, d.width, d.height, d.channels, "DecodePng");
    if (ok) {
        // Rows go straight into the padded buffer.
        const std::size_t stride = static_cast<std::size_t>(image.paddedWidth) * d.channels;
        std::vector<png_bytep> rows(static_cast<std::size_t>(d.height));
        for (int y = 0; y < d.height; ++y)
            rows[y] = image.pixels.get() + y * stride;
        ok = ReadRows(d, rows.data());
    }
    png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    if (!ok)
        return DecodedImage {};
    ClearPadding(image, d.channels);
    image.format = d.channels == 3 ? 1 : 2;
    return image;
}
