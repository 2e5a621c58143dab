// Image decoding: our decoders (padded buffer, error handling that returns)
// beside the plain library calls into a plain buffer, on 1024 x 1024 images;
// and text layout with a bitmap font: measuring and line splitting.
#include "Font/Font.h"
#include "Image/ImageDecoders.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

constexpr int kSide = 1024;

// A photo-like test image: smooth gradients with some fine noise.
std::vector<std::uint8_t> MakeRgb()
{
    // The size is cast before multiplying so the product is taken in size_t; the buffer holds 1024
    // × 1024 × 3 = 3,145,728 bytes of packed RGB.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kSide) * kSide * 3);
    // A fixed seed for this linear congruential step makes the image, and so both encoded files,
    // the same on every run.
    std::uint32_t state = 12345;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top byte's low four bits give noise from 0 to 15, small enough to keep the
            // gradients smooth.
            const int noise = static_cast<int>((state >> 24) & 15);
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kSide + x) * 3];
            // x / 4 runs 0 to 255 across the width, and the mask wraps the noise over the top: at
            // x = 1020 with noise 10, 255 + 10 = 265 becomes 9.
            p[0] = static_cast<std::uint8_t>((x / 4 + noise) & 255);
            p[1] = static_cast<std::uint8_t>((y / 4 + noise) & 255);
            // The diagonal (x + y) / 8 reaches at most 2046 / 8 = 255, so blue never wraps.
            p[2] = static_cast<std::uint8_t>(((x + y) / 8) & 255);
        }
    return rgb;
}

const std::vector<std::uint8_t>& PngFile()
{
    // The static lambda encodes once, on the first call, so the encoding cost stays outside every
    // timed loop.
    static const std::vector<std::uint8_t> file = [] {
        std::vector<std::uint8_t> rgb = MakeRgb();
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        image.width = kSide;
        image.height = kSide;
        image.format = PNG_FORMAT_RGB;
        png_alloc_size_t size = 0;
        // With a null buffer libpng only reports the size it needs; the second call writes into a
        // buffer of that size, and the resize keeps just the bytes written.
        png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
        std::vector<std::uint8_t> out(size);
        png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
        out.resize(size);
        return out;
    }();
    return file;
}

const std::vector<std::uint8_t>& JpegFile()
{
    static const std::vector<std::uint8_t> file = [] {
        std::vector<std::uint8_t> rgb = MakeRgb();
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        // jpeg_mem_dest allocates the output with malloc and grows it as needed, which is why it
        // is copied out and released with std::free below.
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = kSide;
        cinfo.image_height = kSide;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            // Rows point straight into the packed RGB buffer with a stride of 1024 × 3 bytes, one
            // scanline per write.
            JSAMPROW row = &rgb[static_cast<std::size_t>(cinfo.next_scanline) * kSide * 3];
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::vector<std::uint8_t> out(buffer, buffer + size);
        std::free(buffer);
        return out;
    }();
    return file;
}

void BM_DecodePng_Ours(benchmark::State& state)
{
    const auto& file = PngFile();
    for (auto _ : state) {
        DecodedImage image = DecodePng(file.data(), file.size());
        benchmark::DoNotOptimize(image.pixels.get());
    }
}
BENCHMARK(BM_DecodePng_Ours)->Unit(benchmark::kMillisecond);

void BM_DecodePng_PlainLibrary(benchmark::State& state)
{
    const auto& file = PngFile();
    for (auto _ : state) {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        // The format is set only after the header has been read, so that PNG_IMAGE_SIZE gives
        // width × height × 3 for RGB output whatever the file stores.
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        image.format = PNG_FORMAT_RGB;
        // Allocating inside the loop makes the plain path pay for its pixel buffer each iteration,
        // as the decoder it is compared with does.
        std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[PNG_IMAGE_SIZE(image)]);
        png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(BM_DecodePng_PlainLibrary)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg_Ours(benchmark::State& state)
{
    const auto& file = JpegFile();
    for (auto _ : state) {
        DecodedImage image = DecodeJpeg(file.data(), file.size());
        benchmark::DoNotOptimize(image.pixels.get());
    }
}
BENCHMARK(BM_DecodeJpeg_Ours)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg_PlainLibrary(benchmark::State& state)
{
    const auto& file = JpegFile();
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, file.data(), file.size());
        jpeg_read_header(&cinfo, TRUE);
        // JCS_EXT_RGBA is a libjpeg-turbo extension that writes four bytes per pixel, so the
        // buffer below is width × height × 4, 4 MiB here.
        cinfo.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&cinfo);
        std::unique_ptr<std::uint8_t[]> pixels(
            new std::uint8_t[static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height * 4]);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = &pixels[static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 4];
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(BM_DecodeJpeg_PlainLibrary)->Unit(benchmark::kMillisecond);

// A font of the printable ASCII letters with a kerning pair for every
// letter followed by a vowel.
const Font& BenchFont()
{
    static const std::unique_ptr<Font> font = [] {
        std::string text = "info spacing=1,1\ncommon lineHeight=40 base=32 scaleW=512 scaleH=512\n";
        // The 95 glyphs sit 16 to a row in 30 × 40 cells: for 'A' (65), x = 1 × 30 = 30, y = 4 ×
        // 40 = 160, width 10 + 2 = 12, yoffset 0 and xadvance 14.
        for (int c = 32; c < 127; ++c)
            text += "char id=" + std::to_string(c) + " x=" + std::to_string((c % 16) * 30) + " y=" +
                    std::to_string((c / 16) * 40) + " width=" + std::to_string(10 + c % 7) +
                    " height=30 xoffset=1 yoffset=" + std::to_string(c % 5) + " xadvance=" + std::to_string(14 + c % 5) +
                    " page=0\n";
        // The range 'A' to 'z' also takes the six punctuation codes between the two alphabets, so
        // there are 58 first letters × 5 vowels = 290 pairs.
        for (int first = 'A'; first <= 'z'; ++first)
            for (char second : std::string("aeiou"))
                text += "kerning first=" + std::to_string(first) + " second=" + std::to_string(second) +
                        " amount=-1\n";
        auto f = std::make_unique<Font>();
        f->ParseText(text);
        return f;
    }();
    return *font;
}

// About 2,000 characters of words, with a line break every few sentences.
const std::u16string& Paragraph()
{
    static const std::u16string text = [] {
        const char* words[] = {"match", "three", "gems", "in", "a", "row", "to", "clear", "the", "board", "and",
                               "reach", "every", "goal", "before", "moves", "run", "out"};
        std::u16string out;
        std::uint32_t state = 7;
        int count = 0;
        while (out.size() < 2000) {
            state = state * 1664525u + 1013904223u;
            // Taking the higher bits of the state picks one of the 18 words.
            const std::string word = words[(state >> 16) % 18];
            out.append(word.begin(), word.end());
            ++count;
            // Every 40th word ends a line; every other 10th ends a sentence.
            out += count % 40 == 0 ? u"\n" : count % 10 == 0 ? u". "
                                                             : u" ";
        }
        // The text stops as soon as it reaches 2,000 characters and is cut back to exactly that,
        // even mid-word.
        out.resize(2000);
        return out;
    }();
    return text;
}

void BM_MeasureText(benchmark::State& state)
{
    const Font& font = BenchFont();
    const std::u16string& text = Paragraph();
    for (auto _ : state) {
        float width = 0, height = 0;
        Font::MeasureText(&font, 1.0f, text, width, height);
        benchmark::DoNotOptimize(width);
        benchmark::DoNotOptimize(height);
    }
    // Items count characters, so the rate is characters per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_MeasureText)->Unit(benchmark::kMicrosecond);

void BM_SplitLines(benchmark::State& state)
{
    const std::u16string& text = Paragraph();
    // The vector is declared once outside the loop, so every iteration passes the same one to
    // SplitLines.
    std::vector<std::u16string> lines;
    for (auto _ : state) {
        Font::SplitLines(text, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
