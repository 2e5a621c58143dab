/*
 * Keeps a process-wide list of pictures and writes them as one PNG. SheetAdd stores a reference to
 * each surface with its group and scale. SheetWrite lays the groups out as rows in the order each
 * group first appeared, wraps rows at the sheet width and paints the scaled copies over a
 * gradient. SheetClear empties the list, so pictures added after it start a new sheet.
 */
#include "Sheet.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace {
struct Entry {
    std::string group;
    SurfacePtr picture;
    double scale;
};
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void SheetAdd(const std::string& group, cairo_surface_t* picture, double scale)
{
    cairo_surface_flush(picture);
    // The entry takes a surface reference of its own, so the picture stays alive after the
    // caller's image is gone.
    Entries().push_back({group, SurfacePtr(cairo_surface_reference(picture)), scale});
}

void SheetClear() { Entries().clear(); }

bool SheetWrite(const std::string& path)
{
    // Rows by group; each picture scaled, on a dark checker-free backdrop.
    constexpr int width = 980, margin = 16, gap = 10;
    // Groups in the order of their first entry, so a group's pictures stay together even when they
    // were added apart.
    std::vector<std::string> groups;
    for (const auto& e : Entries())
        if (std::find(groups.begin(), groups.end(), e.group) == groups.end())
            groups.push_back(e.group);

    struct Placed {
        const Entry* entry;
        double x, y, w, h;
    };
    std::vector<Placed> placed;
    double y = margin;
    for (const auto& group : groups) {
        double x = margin, rowHeight = 0;
        for (const auto& e : Entries()) {
            if (e.group != group)
                continue;
            const double w = cairo_image_surface_get_width(e.picture.get()) * e.scale;
            const double h = cairo_image_surface_get_height(e.picture.get()) * e.scale;
            // Wraps when the picture would cross the right margin, but never on an empty row, so a
            // picture wider than the sheet still gets a row of its own. With 64-wide pictures each
            // step is 74, and the thirteenth wraps: 16 + 12·74 + 64 = 968 > 964.
            if (x + w > width - margin && x > margin) {
                x = margin;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            placed.push_back({&e, x, y, w, h});
            x += w + gap;
            rowHeight = std::max(rowHeight, h);
        }
        // Groups are a margin apart and rows within a group a gap apart; the final y is the sheet
        // height, which is 16 when nothing was added.
        y += rowHeight + margin;
    }
    // Opaque RGB keeps the picture small.
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(y)));
    ContextPtr context(cairo_create(surface.get()));
    cairo_t* c = context.get();
    PaintVerticalGradient(c, y, {{0, 0.13, 0.17, 0.32}, {1, 0.07, 0.09, 0.18}});
    for (const auto& p : placed) {
        cairo_save(c);
        cairo_translate(c, p.x, p.y);
        cairo_scale(c, p.entry->scale, p.entry->scale);
        cairo_set_source_surface(c, p.entry->picture.get(), 0, 0);
        // Smoother sampling for the scaled-down copies.
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
        cairo_paint(c);
        cairo_restore(c);
    }
    const std::string png = EncodePng(surface.get());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // False when the file could not be opened or written.
    return static_cast<bool>(out);
}
