/*
 * Reads Spine atlas text into an spAtlas. AtlasParser walks the text line by line. A name at the
 * start or after a blank line becomes a page, and later names become regions of that page. "key:
 * value" lines set properties of the current region, or of the page while no region has started.
 * The texture hook runs once per page, when its header ends at the first region, a blank line or
 * the end of text, so regions finished afterwards see any page size the hook set. Each region's
 * texture coordinates are derived when the region ends, and the public functions wrap the parser
 * and hand out the result.
 */
#include "Atlas.h"

#include "Extension.h"

#include <cstdlib>
#include <climits>
#include <cstring>
#include <string_view>

namespace {

// Strips spaces, tabs and carriage returns from both ends, so CR LF lines parse like LF ones; an
// all-blank input yields an empty view.
std::string_view Trim(std::string_view s)
{
    size_t begin = 0;
    while (begin < s.size() && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\r'))
        ++begin;
    size_t end = s.size();
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r'))
        --end;
    return s.substr(begin, end - begin);
}

// Comma-separated values of a "key: a, b, c" line, trimmed.
std::vector<std::string_view> SplitValues(std::string_view value)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t comma = value.find(',', start);
        // Always yields at least one element: an empty value gives one empty part, and "a," gives
        // "a" plus an empty part, which PageProperty relies on when it reads parts[0].
        out.push_back(Trim(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// Copies the text into a terminated buffer because strtol needs a C string; more than 15
// characters is rejected so the copy fits. The whole text must be the number: "12px" or "" fails,
// and values outside int fail rather than wrap.
bool ParseInt(std::string_view text, int& out)
{
    if (text.empty() || text.size() > 15)
        return false;
    char buffer[16];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    long value = std::strtol(buffer, &end, 10);
    if (end == buffer || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Reads exactly `count` integers; false when the line does not hold them.
bool ParseInts(std::string_view value, int* out, size_t count)
{
    std::vector<std::string_view> parts = SplitValues(value);
    // Extra values beyond count are ignored: "1, 2, 3" read as two ints gives 1 and 2.
    if (parts.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!ParseInt(parts[i], out[i]))
            return false;
    return true;
}

// ASCII-only case-insensitive comparison; lengths must match exactly.
bool EqualsNoCase(std::string_view a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char ca = a[i];
        char cb = b[i];
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return true;
}

spAtlasFormat ParseFormat(std::string_view s)
{
    // Table order matches spAtlasFormat after the unknown value, so index i maps to enum value i +
    // 1; "RGB565" matches i = 3 and returns SP_ATLAS_RGB565. Unrecognised names give the unknown
    // value instead of failing the parse.
    static const char* const names[] = {"alpha", "intensity", "luminancealpha", "rgb565", "rgba4444", "rgb888", "rgba8888"};
    for (int i = 0; i < 7; ++i)
        if (EqualsNoCase(s, names[i]))
            return static_cast<spAtlasFormat>(i + 1);
    return SP_ATLAS_UNKNOWN_FORMAT;
}

spAtlasFilter ParseFilter(std::string_view s)
{
    // Same scheme as ParseFormat: index i maps to spAtlasFilter value i + 1, and anything else
    // gives SP_ATLAS_UNKNOWN_FILTER.
    static const char* const names[] = {"nearest", "linear", "mipmap", "mipmapnearestnearest",
                                        "mipmaplinearnearest", "mipmapnearestlinear", "mipmaplinearlinear"};
    for (int i = 0; i < 7; ++i)
        if (EqualsNoCase(s, names[i]))
            return static_cast<spAtlasFilter>(i + 1);
    return SP_ATLAS_UNKNOWN_FILTER;
}

// Parse state: m_page receives names and properties and is null between pages, m_region receives
// properties and is null in a page header, and m_pageOpen marks a page whose texture hook has not
// run yet. Both pointers refer to objects owned through unique_ptr in m_atlas's vectors, so
// growing those vectors leaves them valid.
class AtlasParser {
public:
    AtlasParser(spAtlas& atlas, std::string dir) : m_atlas(atlas),
                                                   m_dir(std::move(dir)) { }

    bool Parse(std::string_view text)
    {
        size_t pos = 0;
        // The <= lets a last line without newline, or the empty piece after a trailing newline,
        // reach Line; that empty piece just ends the page.
        while (pos <= text.size()) {
            size_t eol = text.find('\n', pos);
            std::string_view raw = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
            if (!Line(raw))
                return false;
            if (eol == std::string_view::npos)
                break;
            pos = eol + 1;
        }
        // Text ending without a blank line still finishes its last region and runs its page's
        // texture hook.
        return EndPage();
    }

private:
    bool Line(std::string_view raw)
    {
        std::string_view line = Trim(raw);
        // A blank line closes the current region and page, so the next name starts a new page.
        if (line.empty())
            return EndPage();
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            // A name: a new page after a blank line, else a new region.
            if (!m_page) {
                auto page = std::make_unique<spAtlasPage>();
                page->atlas = &m_atlas;
                page->name = std::string(line);
                m_page = page.get();
                m_atlas.pages.push_back(std::move(page));
                m_pageOpen = true;
                return true;
            }
            // The previous region is finished before its successor takes m_region; for a page's
            // first region this does nothing and CloseHeader then runs the texture hook.
            if (!EndRegion())
                return false;
            CloseHeader();
            auto region = std::make_unique<spAtlasRegion>();
            region->name = std::string(line);
            region->page = m_page;
            m_region = region.get();
            m_atlas.regions.push_back(std::move(region));
            return true;
        }
        if (!m_page)
            return false; // a property before any page name
        // Only the first colon splits, so a value may itself contain colons.
        std::string_view key = Trim(line.substr(0, colon));
        std::string_view value = Trim(line.substr(colon + 1));
        // Once a page has a region, every later key, even "size", belongs to that region; page
        // keys count only before the first region name.
        return m_region ? RegionProperty(key, value) : PageProperty(key, value);
    }

    bool PageProperty(std::string_view key, std::string_view value)
    {
        if (key == "size") {
            int size[2];
            if (!ParseInts(value, size, 2))
                return false;
            m_page->width = size[0];
            m_page->height = size[1];
        } else if (key == "format") {
            m_page->format = ParseFormat(value);
        } else if (key == "filter") {
            std::vector<std::string_view> parts = SplitValues(value);
            // parts[0] always exists because SplitValues never returns an empty vector; a single
            // filter sets both min and mag.
            m_page->minFilter = ParseFilter(parts[0]);
            m_page->magFilter = parts.size() > 1 ? ParseFilter(parts[1]) : m_page->minFilter;
        } else if (key == "repeat") {
            // Any 'x' or 'y' in the value turns on repeat for that axis: "xy" repeats both, "none"
            // clamps both.
            m_page->uWrap = value.find('x') != std::string_view::npos ? SP_ATLAS_REPEAT : SP_ATLAS_CLAMPTOEDGE;
            m_page->vWrap = value.find('y') != std::string_view::npos ? SP_ATLAS_REPEAT : SP_ATLAS_CLAMPTOEDGE;
        }
        return true; // other page keys (pma, scale) are not used
    }

    bool RegionProperty(std::string_view key, std::string_view value)
    {
        spAtlasRegion& r = *m_region;
        int v[4];
        if (key == "rotate") {
            // Only these four spellings are accepted; any other value fails the whole parse.
            if (value == "true" || value == "90")
                r.rotate = true;
            else if (value == "false" || value == "0")
                r.rotate = false;
            else
                return false;
        } else if (key == "xy") {
            if (!ParseInts(value, v, 2))
                return false;
            r.x = v[0];
            r.y = v[1];
        } else if (key == "size") {
            if (!ParseInts(value, v, 2))
                return false;
            r.width = v[0];
            r.height = v[1];
        } else if (key == "bounds") {
            // bounds is xy and size on one line: x, y, width, height.
            if (!ParseInts(value, v, 4))
                return false;
            r.x = v[0];
            r.y = v[1];
            r.width = v[2];
            r.height = v[3];
        } else if (key == "orig") {
            if (!ParseInts(value, v, 2))
                return false;
            r.originalWidth = v[0];
            r.originalHeight = v[1];
        } else if (key == "offset") {
            if (!ParseInts(value, v, 2))
                return false;
            r.offsetX = v[0];
            r.offsetY = v[1];
        } else if (key == "offsets") {
            // offsets packs offset and orig: offsetX, offsetY, originalWidth, originalHeight.
            if (!ParseInts(value, v, 4))
                return false;
            r.offsetX = v[0];
            r.offsetY = v[1];
            r.originalWidth = v[2];
            r.originalHeight = v[3];
        } else if (key == "index") {
            if (!ParseInt(value, r.index))
                return false;
        } else if (key == "split" || key == "pad") {
            // Both keep four ints; keys not listed in this chain are ignored.
            if (!ParseInts(value, v, 4))
                return false;
            (key == "split" ? r.splits : r.pads).assign(v, v + 4);
        }
        return true;
    }

    // The page header is complete: the program gives the page its texture.
    void CloseHeader()
    {
        // Runs at most once per page: the page's first region or its end clears the flag.
        if (!m_pageOpen)
            return;
        m_pageOpen = false;
        std::string path = m_dir;
        // A separator is added only when dir lacks one, so "data" and "data/" both give
        // "data/hero.png" for a page named hero.png; an empty dir leaves the bare page name.
        if (!path.empty() && path.back() != '/' && path.back() != '\\')
            path += '/';
        path += m_page->name;
        _spAtlasPage_createTexture(m_page, path.c_str());
    }

    bool EndRegion()
    {
        if (!m_region)
            return true;
        spAtlasRegion& r = *m_region;
        m_region = nullptr;
        if (r.width < 0 || r.height < 0)
            return false;
        // A rectangle whose far edge no int can hold lies on no page.
        const long long farX = static_cast<long long>(r.x) + (r.rotate ? r.height : r.width);
        const long long farY = static_cast<long long>(r.y) + (r.rotate ? r.width : r.height);
        if (farX > INT_MAX || farY > INT_MAX)
            return false;
        // A region without orig or offsets counts as unstripped: its original size is its own
        // size.
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        const float pageW = static_cast<float>(r.page->width);
        const float pageH = static_cast<float>(r.page->height);
        // Rotated regions occupy height x width on the page. Page 256 x 128 with x 64, y 32, width
        // 32, height 16, rotated: areaW 16, areaH 32, so u 0.25, v 0.25, u2 0.3125, v2 0.5.
        const int areaW = r.rotate ? r.height : r.width;
        const int areaH = r.rotate ? r.width : r.height;
        // With no known page size the coordinates stay 0 instead of dividing by zero.
        if (pageW > 0.0f && pageH > 0.0f) {
            r.u = static_cast<float>(r.x) / pageW;
            r.v = static_cast<float>(r.y) / pageH;
            r.u2 = static_cast<float>(r.x + areaW) / pageW;
            r.v2 = static_cast<float>(r.y + areaH) / pageH;
        }
        return true;
    }

    // Repeated blank lines are harmless: with no region or page open every step here does nothing.
    bool EndPage()
    {
        if (!EndRegion())
            return false;
        if (m_page)
            CloseHeader();
        m_page = nullptr;
        return true;
    }

    spAtlas& m_atlas;
    std::string m_dir;
    spAtlasPage* m_page = nullptr;
    spAtlasRegion* m_region = nullptr;
    bool m_pageOpen = false;
};

} // namespace

spAtlas::~spAtlas()
{
    // Only pages whose hook set a texture are released; pages and regions themselves are freed by
    // their unique_ptrs after this body.
    for (auto& page : pages)
        if (page->rendererObject)
            _spAtlasPage_disposeTexture(page.get());
}

spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject)
{
    if (!data || length < 0)
        return nullptr;
    // On a failed parse the unique_ptr destroys the partial atlas, and its destructor releases
    // textures already created for its pages.
    auto atlas = std::make_unique<spAtlas>();
    atlas->rendererObject = rendererObject;
    AtlasParser parser(*atlas, dir ? dir : "");
    // length bounds the text, so data need not end in a null character.
    if (!parser.Parse(std::string_view(data, static_cast<size_t>(length))))
        return nullptr;
    return atlas.release();
}

spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject)
{
    if (!path)
        return nullptr;
    std::string dir(path);
    size_t slash = dir.find_last_of("/\\");
    // Keeps what precedes the last slash or backslash: "data/hero.atlas" gives "data", a bare file
    // name gives an empty dir.
    dir = slash == std::string::npos ? std::string() : dir.substr(0, slash);
    int length = 0;
    char* data = _spUtil_readFile(path, &length);
    if (!data)
        return nullptr;
    spAtlas* atlas = spAtlas_create(data, length, dir.c_str(), rendererObject);
    // The buffer can go once parsing ends because the parser copies every name it keeps into
    // std::string.
    _spFree(data);
    return atlas;
}

void spAtlas_dispose(spAtlas* atlas)
{
    delete atlas;
}

spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name)
{
    if (!atlas || !name)
        return nullptr;
    // Linear scan in file order, so with duplicate names the earlier region wins.
    for (const auto& region : atlas->regions)
        if (region->name == name)
            return region.get();
    return nullptr;
}
