// The bitmap-font reader on any text, then measuring and line splitting of
// that text with the font read from it.
#include "Font/Font.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Font font;
    font.ParseText(text);
    std::u16string wide(text.begin(), text.end());
    float width = 0.0f, height = 0.0f;
    Font::MeasureText(&font, 1.5f, wide, width, height);
    std::vector<std::u16string> lines;
    Font::SplitLines(wide, lines);
    for (const FontGlyph& glyph : font.GetGlyphs())
        font.GetKerning(glyph.id, glyph.id ^ 1);
    return 0;
}
