#pragma once
// A Spine atlas page: named region images packed onto one power-of-two page,
// written as the page PNG plus the Spine atlas text.
#include <memory>
#include <string>
#include <vector>

#include "Paint.h"

class SpineAtlasPage {
public:
    SpineAtlasPage(std::string atlasName, int width, int height);

    // Creates a region image of the given size and returns it for drawing.
    Image& AddRegion(const std::string& name, int width, int height);
    bool HasRegion(const std::string& name) const;
    // The region's pixel size (0 x 0 when unknown).
    std::pair<int, int> RegionSize(const std::string& name) const;
    const Image* RegionImage(const std::string& name) const;

    // Packs the regions; false when they do not fit on the page.
    bool Pack();
    std::string PageName() const { return m_name + ".png"; }
    std::string AtlasName() const { return m_name + ".atlas"; }
    std::string AtlasText() const;
    std::string PagePng() const;

private:
    struct Region {
        std::string name;
        std::unique_ptr<Image> image;
        int x = 0, y = 0;
    };
    std::string m_name;
    int m_width, m_height;
    std::vector<Region> m_regions;
};
