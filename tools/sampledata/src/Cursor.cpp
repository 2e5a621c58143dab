// "cursor.cur": a Windows cursor file (ICO container, type 2) holding the
// pointer at 48, 64, 96, 128 and 256 pixels as 32-bit BGRA bitmaps with AND
// masks, hot spot at the arrow's tip.
#include <cstdint>
#include <string>
#include <vector>

#include "DataSet.h"
#include "Generators.h"
#include "Paint.h"
#include "Sheet.h"

namespace {

// Appends the low 16 bits of v as two bytes, low byte first, and drops any higher bits; 0x1234
// becomes 0x34 then 0x12.
void Put16(std::string& s, unsigned v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// Little-endian 32-bit value, written as the low half then the high half.
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Scales the drawing so the 32-unit design fills any image size. The arrow is drawn twice: first
// shifted by 1.2 units as a translucent black shadow, then the gradient body with a dark
// round-joined outline on top. At 64 pixels the scale is 2, so the tip at (2, 1.5) lands on (4,
// 3).
void DrawPointer(Image& img)
{
    cairo_t* c = img.c();
    const double s = img.width / 32.0; // designed on a 32-pixel grid
    cairo_scale(c, s, s);
    auto arrow = [&](double dx, double dy) {
        cairo_new_path(c);
        cairo_move_to(c, 2 + dx, 1.5 + dy);
        cairo_line_to(c, 2 + dx, 24 + dy);
        cairo_line_to(c, 7.5 + dx, 19 + dy);
        cairo_line_to(c, 11.5 + dx, 28 + dy);
        cairo_line_to(c, 15.5 + dx, 26.2 + dy);
        cairo_line_to(c, 11.5 + dx, 17.5 + dy);
        cairo_line_to(c, 18.5 + dx, 17.5 + dy);
        cairo_close_path(c);
    };
    arrow(1.2, 1.2);
    cairo_set_source_rgba(c, 0, 0, 0, 0.35);
    cairo_fill(c);
    arrow(0, 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 16, 28);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.86, 0.5);
    cairo_set_source(c, g);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(c, 0.23, 0.14, 0.05);
    cairo_set_line_width(c, 1.3);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
}

} // namespace

// Each size becomes a bitmap header, bottom-up BGRA rows and a 1-bit AND mask. The images are then
// preceded by a 6-byte header and one 16-byte directory entry per image, in the order of sizes.
void GenerateCursor(DataSet& data)
{
    const int sizes[] = {48, 64, 96, 128, 256};
    std::vector<std::string> images;
    for (int size : sizes) {
        Image img(size, size);
        DrawPointer(img);
        // Drawing must be flushed before the raw pixel data is read.
        cairo_surface_flush(img.surface.get());
        if (size == 64)
            SheetAdd("board", img.surface.get(), 1.0);
        const unsigned char* px = cairo_image_surface_get_data(img.surface.get());
        const int stride = cairo_image_surface_get_stride(img.surface.get());
        // Mask rows hold one bit a pixel, padded to 4 bytes: 48 pixels give (79 / 32) * 4 = 8
        // bytes.
        const int maskStride = ((size + 31) / 32) * 4;
        std::string bmp;
        Put32(bmp, 40);
        Put32(bmp, static_cast<uint32_t>(size));
        Put32(bmp, static_cast<uint32_t>(size * 2)); // colour rows and mask rows
        Put16(bmp, 1);
        Put16(bmp, 32);
        Put32(bmp, 0);
        // Pixel data size: for 48, 48 * 48 * 4 + 8 * 48 = 9600 bytes.
        Put32(bmp, static_cast<uint32_t>(size * size * 4 + maskStride * size));
        Put32(bmp, 0);
        Put32(bmp, 0);
        Put32(bmp, 0);
        Put32(bmp, 0);
        std::string mask;
        // Mask rows are collected in the same bottom-up order as the colour rows and appended
        // after all of them.
        for (int row = size - 1; row >= 0; --row) { // bottom-up
            const uint32_t* line = reinterpret_cast<const uint32_t*>(px + row * stride);
            std::string maskRow(static_cast<size_t>(maskStride), '\0');
            for (int x = 0; x < size; ++x) {
                const uint32_t p = line[x];
                const unsigned a = p >> 24;
                // Cairo stores premultiplied colour; the cursor wants it straight.
                auto straight = [a](unsigned v) { return a == 0 ? 0u : (v * 255 + a / 2) / a; };
                bmp.push_back(static_cast<char>(straight(p & 0xFF)));
                bmp.push_back(static_cast<char>(straight((p >> 8) & 0xFF)));
                bmp.push_back(static_cast<char>(straight((p >> 16) & 0xFF)));
                bmp.push_back(static_cast<char>(a));
                // Only fully transparent pixels get a mask bit, most significant first: x = 10
                // sets 0x20 in byte 1.
                if (a == 0)
                    maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
            }
            mask += maskRow;
        }
        images.push_back(bmp + mask);
    }
    std::string file;
    Put16(file, 0);
    Put16(file, 2); // cursor
    Put16(file, static_cast<unsigned>(images.size()));
    // The first image follows the directory: 6 + 16 * 5 = 86 for five images.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        // A width or height byte of 0 stands for 256.
        file.push_back(static_cast<char>(size >= 256 ? 0 : size));
        file.push_back(static_cast<char>(size >= 256 ? 0 : size));
        file.push_back(0);
        file.push_back(0);
        // The tip (2, 1.5) on the 32 grid, scaled and truncated: at 48 this gives (3, 2).
        Put16(file, static_cast<unsigned>(2 * size / 32)); // hot spot x: the tip
        Put16(file, static_cast<unsigned>(3 * size / 64)); // hot spot y
        Put32(file, static_cast<uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images)
        file += image;
    data.Add("cursor.cur", file);
}
