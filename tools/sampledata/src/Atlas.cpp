/*
 * Builds one Spine atlas page from named region images kept in insertion order. AddRegion creates
 * each image for the caller to draw into, and the name lookups scan that list. Pack then assigns
 * each region a position with shelf packing. AtlasText and PagePng both read those positions, so
 * they should run after a successful Pack; otherwise every region stays at 0, 0.
 */
#include "Atlas.h"

#include <algorithm>
#include <cstdio>

SpineAtlasPage::SpineAtlasPage(std::string atlasName, int width, int height)
    : m_name(std::move(atlasName)),
      m_width(width),
      m_height(height)
{
}

Image& SpineAtlasPage::AddRegion(const std::string& name, int width, int height)
{
    m_regions.push_back(Region {name, std::make_unique<Image>(width, height)});
    // The image is owned through a unique_ptr, so this reference stays valid when later AddRegion
    // calls grow the vector.
    return *m_regions.back().image;
}

bool SpineAtlasPage::HasRegion(const std::string& name) const
{
    return RegionImage(name) != nullptr;
}

const Image* SpineAtlasPage::RegionImage(const std::string& name) const
{
    // Linear scan; with duplicate names the first added region wins.
    for (const auto& region : m_regions)
        if (region.name == name)
            return region.image.get();
    return nullptr;
}

std::pair<int, int> SpineAtlasPage::RegionSize(const std::string& name) const
{
    const Image* image = RegionImage(name);
    return image ? std::make_pair(image->width, image->height) : std::make_pair(0, 0);
}

bool SpineAtlasPage::Pack()
{
    // Shelves of regions sorted by height; a gap keeps filtering from bleeding.
    constexpr int gap = 4;
    std::vector<Region*> order;
    for (auto& region : m_regions)
        order.push_back(&region);
    // Tallest first, ties broken by name, so the layout does not depend on insertion order.
    std::stable_sort(order.begin(), order.end(), [](const Region* a, const Region* b) {
        if (a->image->height != b->image->height)
            return a->image->height > b->image->height;
        return a->name < b->name;
    });
    int x = gap, y = gap, shelf = 0;
    for (Region* region : order) {
        // Example: on a 256-wide page with x = 200, a 60-wide region needs 200 + 60 + 4 = 264 >
        // 256, so it opens a new shelf below the tallest region of the current one.
        if (x + region->image->width + gap > m_width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        // The width test catches a region too wide for even an empty shelf.
        if (y + region->image->height + gap > m_height || region->image->width + 2 * gap > m_width) {
            std::fprintf(stderr, "sampledata: atlas %s is full at region %s\n", m_name.c_str(),
                         region->name.c_str());
            return false;
        }
        region->x = x;
        region->y = y;
        x += region->image->width + gap;
        shelf = std::max(shelf, region->image->height);
    }
    return true;
}

std::string SpineAtlasPage::AtlasText() const
{
    // The text opens with a blank line before the page name.
    std::string text = "\n" + PageName() + "\n";
    text += "size: " + std::to_string(m_width) + "," + std::to_string(m_height) + "\n";
    text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    std::vector<const Region*> sorted;
    for (const auto& region : m_regions)
        sorted.push_back(&region);
    std::sort(sorted.begin(), sorted.end(),
              [](const Region* a, const Region* b) { return a->name < b->name; });
    for (const Region* region : sorted) {
        const std::string w = std::to_string(region->image->width);
        const std::string h = std::to_string(region->image->height);
        text += region->name + "\n";
        text += "  rotate: false\n";
        text += "  xy: " + std::to_string(region->x) + ", " + std::to_string(region->y) + "\n";
        text += "  size: " + w + ", " + h + "\n";
        text += "  orig: " + w + ", " + h + "\n";
        text += "  offset: 0, 0\n";
        text += "  index: -1\n";
    }
    return text;
}

std::string SpineAtlasPage::PagePng() const
{
    Image page(m_width, m_height);
    for (const auto& region : m_regions) {
        // Flushing makes pending drawing on the region surface visible before it is used as a
        // source.
        cairo_surface_flush(region.image->surface.get());
        cairo_set_source_surface(page.c(), region.image->surface.get(), region.x, region.y);
        cairo_paint(page.c());
    }
    return EncodePng(page.surface.get());
}
