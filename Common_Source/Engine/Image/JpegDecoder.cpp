#include "Core/Diagnostics.h"
#include "ImageDecoders.h"
#include "PaddedImage.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Feeds the file from memory. The whole file is handed over in one piece:
// libjpeg-turbo's fast Huffman path needs a large look-ahead in the buffer,
// and small chunks cost about 15 % of the decoding time. At the end of the
// data it supplies an end-of-image marker, as libjpeg expects, and raises the
// same "premature end" warning as the library's own sources, which the error
// manager notes as a truncated file.
struct MemorySource {
    jpeg_source_mgr pub;
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    JOCTET endMarker[2];
};

void InitSource(j_decompress_ptr) { }
void TermSource(j_decompress_ptr) { }

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    const std::size_t remaining = src->size - src->position;
    if (remaining == 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->endMarker[0] = 0xFF;
        src->endMarker[1] = JPEG_EOI;
        src->pub.next_input_byte = src->endMarker;
        src->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    src->pub.next_input_byte = src->data + src->position;
    src->pub.bytes_in_buffer = remaining;
    src->position = src->size;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    std::size_t n = static_cast<std::size_t>(count);
    if (n <= src->pub.bytes_in_buffer) {
        src->pub.next_input_byte += n;
        src->pub.bytes_in_buffer -= n;
        return;
    }
    // Past the buffer: skip within the data not yet handed over; the next
    // read refills (or reports the end of the data).
    n -= src->pub.bytes_in_buffer;
    const std::size_t remaining = src->size - src->position;
    src->position += n < remaining ? n : remaining;
    src->pub.next_input_byte += src->pub.bytes_in_buffer;
    src->pub.bytes_in_buffer = 0;
}

// libjpeg's standard error manager ends the process; this one jumps back to
// the decoder, which frees what it allocated and reports the failure.
// Warnings are libjpeg's recoveries: stray bytes before a marker, a damaged
// restart interval. Those images still decode as every other reader shows
// them, so only a truncated file (grey fill for the missing rows) is refused.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool truncated;
};

// libjpeg's text of its current message, with the decoder's name.
void ReportMessage(j_common_ptr cinfo, Severity severity)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    Report(severity, "Images", "DecodeJpeg: %s\n", text);
}

void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    ReportMessage(cinfo, Severity::Error);
    std::longjmp(err->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace messages
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (err->pub.msg_code == JWRN_JPEG_EOF)
        err->truncated = true;
    // A damaged file can warn once per block: the first warning is enough.
    if (err->pub.num_warnings == 0)
        (*cinfo->err->output_message)(cinfo);
    ++err->pub.num_warnings;
}

// Only the warnings come here (ErrorExit reports the errors itself).
void OutputMessage(j_common_ptr cinfo) { ReportMessage(cinfo, Severity::Warning); }

struct JpegDecoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    MemorySource source;
    bool created = false;
};

// The steps that call into libjpeg each run under their own setjmp and hold
// no object with a destructor, so a jump out of the library skips nothing.
bool ReadHeader(JpegDecoder& d, const std::uint8_t* bytes, std::size_t size)
{
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = ErrorExit;
    d.err.pub.output_message = OutputMessage;
    d.err.pub.emit_message = EmitMessage;
    d.err.truncated = false;
    if (setjmp(d.err.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;

    d.source.pub.init_source = InitSource;
    d.source.pub.fill_input_buffer = FillInputBuffer;
    d.source.pub.skip_input_data = SkipInputData;
    d.source.pub.resync_to_restart = jpeg_resync_to_restart;
    d.source.pub.term_source = TermSource;
    d.source.pub.next_input_byte = nullptr;
    d.source.pub.bytes_in_buffer = 0;
    d.source.data = bytes;
    d.source.size = size;
    d.source.position = 0;
    d.cinfo.src = &d.source.pub;

    jpeg_read_header(&d.cinfo, TRUE);
    return true;
}

bool ReadPixels(JpegDecoder& d, std::uint8_t* pixels, std::size_t stride)
{
    if (setjmp(d.err.jump))
        return false;
    // Every accepted colour space (grey or YCbCr/RGB) comes out as RGBA with
    // alpha 255, straight into the padded rows.
    d.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d.cinfo);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = pixels + static_cast<std::size_t>(d.cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

} // namespace

bool ReadJpegSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height)
{
    if (!bytes || size == 0)
        return false;
    JpegDecoder d;
    const bool read = ReadHeader(d, bytes, size);
    if (read) {
        width = static_cast<int>(d.cinfo.image_width);
        height = static_cast<int>(d.cinfo.image_height);
    }
    if (d.created)
        jpeg_destroy_decompress(&d.cinfo);
    return read;
}

DecodedImage DecodeJpeg(const std::uint8_t* bytes, std::size_t size)
{
    DecodedImage image;
    if (!bytes || size == 0)
        return image;

    JpegDecoder d;
    const bool headerRead = ReadHeader(d, bytes, size);
    bool ok = headerRead;
    if (ok && d.cinfo.num_components != 1 && d.cinfo.num_components != 3) {
        Report(Severity::Error, "Images",
               "DecodeJpeg: %d colour components are not supported\n", d.cinfo.num_components);
        ok = false;
    }
    if (ok && d.cinfo.jpeg_color_space != JCS_GRAYSCALE && d.cinfo.jpeg_color_space != JCS_YCbCr &&
        d.cinfo.jpeg_color_space != JCS_RGB) {
        Report(Severity::Error, "Images",
               "DecodeJpeg: colour space %d is not supported\n",
               static_cast<int>(d.cinfo.jpeg_color_space));
        ok = false;
    }
    // The size is checked before anything of that size is allocated.
    ok = ok && AllocatePaddedImage(image, static_cast<int>(d.cinfo.image_width),
                                   static_cast<int>(d.cinfo.image_height), 4, "DecodeJpeg");
    ok = ok && ReadPixels(d, image.pixels.get(), static_cast<std::size_t>(image.paddedWidth) * 4);
    // A truncated file decodes with grey fill and a warning only.
    if (ok && d.err.truncated) {
        Report(Severity::Error, "Images", "DecodeJpeg: truncated image rejected\n");
        ok = false;
    }
    if (d.created)
        jpeg_destroy_decompress(&d.cinfo);
    if (!ok)
        return DecodedImage {};
    ClearPadding(image, 4);
    image.format = 2;
    return image;
}
