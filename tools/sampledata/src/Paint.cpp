/*
 * Implements the drawing helpers declared in the header: colour blending, an ARGB32 image that
 * owns its surface and context, four encoders, path builders for shapes, painters for glows,
 * sparkles and gems, and a hash-based noise. Each encoder flushes the surface before reading raw
 * pixels. The bleeding PNG and the WebP go through StraightRgba to undo Cairo's premultiplied
 * alpha, while the JPEG reads the colour bytes directly and drops alpha. The path builders only
 * add a subpath and leave filling or stroking to the caller, which is how DrawGem can take any
 * ShapePath and trace it several times.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>
#include <vector>

// Lighter moves each channel toward 1 by the fraction a, and Darker scales it toward 0. For
// example, Lighter(0.25) on 0.2 gives 0.2 + 0.8 * 0.25 = 0.4, and Darker(0.25) on 0.8 gives 0.6.
// Neither clamps, so a should stay within 0..1.
Rgb Rgb::Lighter(double a) const { return {r + (1 - r) * a, g + (1 - g) * a, b + (1 - b) * a}; }
Rgb Rgb::Darker(double a) const { return {r * (1 - a), g * (1 - a), b * (1 - a)}; }

// Reads v as 0xRRGGBB and maps each byte to 0..1; bits above the low 24 are ignored. For example,
// 0xFF8000 gives r = 1, g = 128/255 ≈ 0.502, b = 0.
Rgb Hex(unsigned v)
{
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The header declares surface before cr, so the surface exists when cairo_create receives it, and
// the context is destroyed before the surface.
Image::Image(int w, int h)
    : width(w),
      height(h),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr(cairo_create(surface.get()))
{
}

// Write callback for cairo_surface_write_to_png_stream: the closure is the std::string given by
// EncodePng, and each chunk Cairo produces is appended to it.
static cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string EncodePng(cairo_surface_t* surface)
{
    // Flushing makes pending drawing visible in the pixel data before it is encoded.
    cairo_surface_flush(surface);
    std::string bytes;
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
    return bytes;
}

namespace {

// Cairo keeps premultiplied native-endian ARGB; the encoders take straight
// RGBA.
std::vector<uint8_t> StraightRgba(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, and the stride can exceed width * 4, so each row is
        // addressed through the stride rather than the width.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(pixels + y * stride);
        for (int x = 0; x < width; ++x) {
            // A native-endian uint32 holds alpha in the top byte, then red, green and blue; k = 0,
            // 1, 2 shifts by 16, 8 and 0.
            const uint32_t p = src[x];
            const unsigned a = p >> 24;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int k = 0; k < 3; ++k) {
                const unsigned v = (p >> (16 - 8 * k)) & 0xFF;
                // Undoes premultiplication with rounding. For example, v = 64 and a = 128 give
                // (16320 + 64) / 128 = 128. The result is capped at 255, and pixels with zero
                // alpha get black.
                out[k] = static_cast<uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return rgba;
}

} // namespace

std::string EncodePngBleeding(cairo_surface_t* surface, int reach)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    std::vector<uint8_t> rgba = StraightRgba(surface);
    // Ring by ring: a transparent pixel next to a coloured one (visible, or
    // coloured in an earlier ring) takes the mean of those neighbours.
    std::vector<uint8_t> coloured(static_cast<size_t>(width) * height);
    // The starting mask holds every pixel with any alpha; only pixels outside it are filled.
    for (size_t i = 0; i < coloured.size(); ++i)
        coloured[i] = rgba[i * 4 + 3] > 0;
    // Each ring spreads colour one more 4-neighbour step outward, so reach 0 writes the image
    // unchanged.
    for (int ring = 0; ring < reach; ++ring) {
        // New marks go into a copy, and neighbours are checked against the old mask. A pixel
        // filled in this ring therefore feeds only the next ring, which keeps each ring's spread
        // symmetric.
        std::vector<uint8_t> next = coloured;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                if (coloured[i])
                    continue;
                unsigned sum[3] = {0, 0, 0};
                unsigned n = 0;
                const int dx[4] = {-1, 1, 0, 0};
                const int dy[4] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const size_t j = static_cast<size_t>(ny) * width + nx;
                    if (!coloured[j])
                        continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += rgba[j * 4 + c];
                    ++n;
                }
                if (n == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                    rgba[i * 4 + c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
                next[i] = 1;
            }
        coloured.swap(next);
    }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // First pass with a null buffer only reports the needed size; any libpng failure makes the
    // function return an empty string. Row stride 0 lets libpng derive the stride from the width.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    // The second pass sets size to the bytes actually written, which can be fewer than first
    // reported.
    bytes.resize(size);
    return bytes;
}

std::string EncodeWebp(cairo_surface_t* surface)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const std::vector<uint8_t> rgba = StraightRgba(surface);
    uint8_t* encoded = nullptr;
    // StraightRgba's buffer is tightly packed, so the stride is exactly width * 4.
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &encoded);
    std::string bytes(reinterpret_cast<const char*>(encoded), size);
    // The encoded bytes are allocated by libwebp, so they are released with WebPFree once copied.
    WebPFree(encoded);
    return bytes;
}

std::string EncodeJpeg(cairo_surface_t* surface, int quality)
{
    // Reads the premultiplied bytes as they are and drops alpha, so transparent areas come out
    // dark. This suits opaque pictures.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer and sets size when compression finishes; the
    // buffer is released with free after copying.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space has to be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Builds Huffman tables fitted to this image: smaller output for an extra pass.
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    // Each jpeg_write_scanlines call advances next_scanline by one, which ends the loop after the
    // last row.
    while (info.next_scanline < info.image_height) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = static_cast<unsigned char>((src[x] >> 16) & 0xFF);
            row[x * 3 + 1] = static_cast<unsigned char>((src[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<unsigned char>(src[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

void SetColor(cairo_t* c, const Rgb& color, double alpha)
{
    cairo_set_source_rgba(c, color.r, color.g, color.b, alpha);
}

void CirclePath(cairo_t* c, double x, double y, double r)
{
    // Starting a new subpath keeps the arc from being joined by a line to the previous point.
    cairo_new_sub_path(c);
    cairo_arc(c, x, y, r, 0, 2 * M_PI);
    cairo_close_path(c);
}

// Adds four corner arcs clockwise from the top right; the straight edges come from cairo_arc
// joining each arc to the end of the last one. The radius should not exceed half the shorter side.
void RoundedRectPath(cairo_t* c, double x0, double y0, double x1, double y1, double radius)
{
    cairo_new_sub_path(c);
    cairo_arc(c, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(c, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(c, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(c, x0 + radius, y0 + radius, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(c);
}

void RoundedSquarePath(cairo_t* c, double x, double y, double r)
{
    // Side 1.72r, corner radius 0.28r. For example, r = 50 gives a square from x - 43 to x + 43
    // with corners of 14.
    const double s = r * 0.86;
    RoundedRectPath(c, x - s, y - s, x + s, y + s, r * 0.28);
}

void PolygonPath(cairo_t* c, double x, double y, double r, int sides, double rotationDeg, double roundness)
{
    // Corners rounded by cutting each one with a short arc-like curve.
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < sides; ++i) {
        // The first vertex is at the top (−90°) plus rotationDeg. For example, with four sides,
        // rotation 0 gives a diamond and rotation 45 gives an axis-aligned square.
        const double a = (rotationDeg - 90 + 360.0 * i / sides) * M_PI / 180;
        pts.emplace_back(x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_new_sub_path(c);
    for (int i = 0; i < sides; ++i) {
        auto [px, py] = pts[(i + sides - 1) % sides];
        auto [cx, cy] = pts[i];
        auto [nx, ny] = pts[(i + 1) % sides];
        // Cuts each corner at roundness times the adjoining edge and bridges the cut with a cubic
        // whose two controls sit on the corner. Values above 0.5 make neighbouring cuts overlap.
        const double ax = cx + (px - cx) * roundness, ay = cy + (py - cy) * roundness;
        const double bx = cx + (nx - cx) * roundness, by = cy + (ny - cy) * roundness;
        if (i == 0)
            cairo_move_to(c, ax, ay);
        else
            cairo_line_to(c, ax, ay);
        cairo_curve_to(c, cx, cy, cx, cy, bx, by);
    }
    cairo_close_path(c);
}

void StarPath(cairo_t* c, double x, double y, double r, int points, double inner)
{
    cairo_new_sub_path(c);
    // Places 2 * points vertices 180/points degrees apart, starting at the top and alternating
    // between outer radius r and inner radius r * inner. For example, 5 points step by 36°.
    for (int i = 0; i < points * 2; ++i) {
        const double a = (-90 + 180.0 * i / points) * M_PI / 180;
        const double rr = (i % 2 == 0) ? r : r * inner;
        if (i == 0)
            cairo_move_to(c, x + rr * std::cos(a), y + rr * std::sin(a));
        else
            cairo_line_to(c, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(c);
}

void HeartPath(cairo_t* c, double x, double y, double r)
{
    cairo_new_sub_path(c);
    // Four cubics starting at the bottom tip: left lobe, notch at y − 0.5r, right lobe, then back
    // to the tip.
    cairo_move_to(c, x, y + r * 0.92);
    cairo_curve_to(c, x - r * 0.35, y + r * 0.6, x - r * 1.02, y + r * 0.2, x - r * 0.98, y - r * 0.3);
    cairo_curve_to(c, x - r * 0.95, y - r * 0.85, x - r * 0.25, y - r * 1.0, x, y - r * 0.5);
    cairo_curve_to(c, x + r * 0.25, y - r * 1.0, x + r * 0.95, y - r * 0.85, x + r * 0.98, y - r * 0.3);
    cairo_curve_to(c, x + r * 1.02, y + r * 0.2, x + r * 0.35, y + r * 0.6, x, y + r * 0.92);
    cairo_close_path(c);
}

void DropPath(cairo_t* c, double x, double y, double r)
{
    cairo_new_sub_path(c);
    const double cy = y + r * 0.28;
    const double rr = r * 0.68;
    cairo_move_to(c, x, y - r * 0.98);
    cairo_curve_to(c, x + r * 0.25, y - r * 0.55, x + rr, y - r * 0.2, x + rr, cy);
    // Lower half circle of radius 0.68r centred 0.28r below y; with y pointing down, the arc from
    // 0 to π passes through the bottom.
    cairo_arc(c, x, cy, rr, 0, M_PI);
    cairo_curve_to(c, x - rr, y - r * 0.2, x - r * 0.25, y - r * 0.55, x, y - r * 0.98);
    cairo_close_path(c);
}

void PaintVerticalGradient(cairo_t* c, double height, std::initializer_list<GradientStop> stops)
{
    // Outside 0..height a linear gradient pads with its end colours; the paint covers the whole
    // clip.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
    for (const GradientStop& stop : stops)
        cairo_pattern_add_color_stop_rgb(g, stop.offset, stop.r, stop.g, stop.b);
    cairo_set_source(c, g);
    cairo_paint(c);
    cairo_pattern_destroy(g);
}

void DrawGlow(cairo_t* c, double x, double y, double r, const Rgb& color, double alpha)
{
    // Full alpha at the centre, 45% of it at 0.4r, clear at r. CirclePath appends to any current
    // path, so callers start from an empty one.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, color.r, color.g, color.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
    cairo_set_source(c, p);
    CirclePath(c, x, y, r);
    cairo_fill(c);
    cairo_pattern_destroy(p);
}

void DrawSparkle(cairo_t* c, double x, double y, double r, const Rgb& color, double alpha)
{
    // The glow underneath has 0.6 of the radius and 0.8 of the alpha; the four points are then
    // pinched by w = 0.16r toward the centre.
    DrawGlow(c, x, y, r * 0.6, color, alpha * 0.8);
    cairo_new_path(c);
    const double w = r * 0.16;
    cairo_move_to(c, x, y - r);
    cairo_curve_to(c, x + w * 0.3, y - w, x + w, y - w * 0.3, x + r, y);
    cairo_curve_to(c, x + w, y + w * 0.3, x + w * 0.3, y + w, x, y + r);
    cairo_curve_to(c, x - w * 0.3, y + w, x - w, y + w * 0.3, x - r, y);
    cairo_curve_to(c, x - w, y - w * 0.3, x - w * 0.3, y - w, x, y - r);
    cairo_close_path(c);
    SetColor(c, color, alpha);
    cairo_fill(c);
}

void DrawGem(cairo_t* c, const ShapePath& shape, double x, double y, double r, const Rgb& base)
{
    // Soft shadow: a few widening strokes of low alpha, offset downwards.
    cairo_save(c);
    // Four strokes of 0.07 alpha narrowing from 0.2r to 0.05r overlap most along the outline, so
    // the shadow darkens toward its middle. save/restore keeps their width off the context.
    for (int i = 4; i >= 1; --i) {
        cairo_new_path(c);
        shape(c, x, y + r * 0.07, r);
        cairo_set_source_rgba(c, 0, 0, 0, 0.07);
        cairo_set_line_width(c, r * 0.05 * i);
        cairo_stroke(c);
    }
    cairo_restore(c);

    // Body: radial shading, light from the top left.
    cairo_new_path(c);
    shape(c, x, y, r);
    // Shading runs from a small circle at the upper left to a 1.15r circle at the centre.
    cairo_pattern_t* body = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.45, r * 0.1, x, y, r * 1.15);
    const Rgb light = base.Lighter(0.45), dark = base.Darker(0.45);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    cairo_set_source(c, body);
    // fill_preserve keeps the shape so the outline strokes the same path.
    cairo_fill_preserve(c);
    cairo_pattern_destroy(body);
    // Outline.
    const Rgb edge = base.Darker(0.62);
    SetColor(c, edge, 1);
    cairo_set_line_width(c, r * 0.085);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);

    // Inner facet: the same shape, smaller, with a top-down sheen.
    cairo_new_path(c);
    // The facet is the shape at 0.62 scale, moved down 0.04r.
    shape(c, x, y + r * 0.04, r * 0.62);
    cairo_pattern_t* facet = cairo_pattern_create_linear(x, y - r * 0.6, x, y + r * 0.6);
    const Rgb bright = base.Lighter(0.6);
    cairo_pattern_add_color_stop_rgba(facet, 0, bright.r, bright.g, bright.b, 0.75);
    cairo_pattern_add_color_stop_rgba(facet, 0.55, base.r, base.g, base.b, 0.15);
    cairo_pattern_add_color_stop_rgba(facet, 1, dark.r, dark.g, dark.b, 0.35);
    cairo_set_source(c, facet);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(facet);
    SetColor(c, base.Lighter(0.7), 0.35);
    cairo_set_line_width(c, r * 0.03);
    cairo_stroke(c);

    // Highlight: a soft white ellipse near the top left.
    cairo_save(c);
    cairo_translate(c, x - r * 0.3, y - r * 0.42);
    // Inside the save, the y scale turns the 0.38r circle into an ellipse 0.228r tall; restore
    // undoes the scale.
    cairo_scale(c, 1.0, 0.6);
    cairo_pattern_t* hl = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.38);
    cairo_pattern_add_color_stop_rgba(hl, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(hl, 1, 1, 1, 1, 0);
    cairo_set_source(c, hl);
    cairo_arc(c, 0, 0, r * 0.38, 0, 2 * M_PI);
    cairo_fill(c);
    cairo_pattern_destroy(hl);
    cairo_restore(c);
}

double Noise(int x, int y, int seed)
{
    // Unsigned 32-bit arithmetic wraps by definition, so the same (x, y, seed) always hashes to
    // the same value.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by 0xFFFFFF give a value from 0 to 1, both ends included.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}
