// Scene layouts: reading the layout and colour files, looking controls up,
// binding and releasing their textures, and drawing them.
#include "Scene/BaseScene.h"

#include "Config/ConfigFile.h"
#include "Core/Diagnostics.h"
#include "Files/DataFileText.h"
#include "Files/FileSystem.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "Render/RenderState.h"
#include "Services/EngineServices.h"
#include "Services/GameServices.h"
#include "Texture/TextureAtlas.h"
#include "Texture/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace {

// The section name that starts each control in both the layout files and the colour files.
const char* const kControlSection = "<GUIControl>";

// Layout and colour files are stored scrambled and keep their line breaks. A
// broken one is reported (once: a scene without controls reads its layout
// again every frame).
bool ReadLayoutText(const std::string& file, std::string* text)
{
    return ReadConfigDataText(file, *text, true, "Scene layout", "the controls it could read are used");
}

// Layouts whose names contain either word have separate portrait and landscape files.
bool HasOrientationVariants(const std::string& layout)
{
    return layout.find("gamescene") != std::string::npos || layout.find("friends") != std::string::npos;
}

// A shared texture stays uploaded when a scene lets its textures go.
bool IsSharedTexture(const std::string& name)
{
    // A name counts as shared when it starts with "cmn_" or contains "lg_" anywhere, so both
    // "cmn_star" and "map_lg_back" count as shared.
    return name.compare(0, 4, "cmn_") == 0 || name.find("lg_") != std::string::npos;
}

// The texture that holds a texture's pixels: an atlas sprite's page.
const Texture* PixelsOf(const Texture* texture)
{
    // Comparing pages lets two sprites of one atlas count as the same pixels.
    const TextureAtlas* atlas = texture->GetAtlas();
    return atlas ? atlas->GetPage() : texture;
}

// Frees a texture's GL texture; an atlas sprite frees its page.
void ReleaseTexture(Texture* texture)
{
    // Releasing one sprite therefore releases the whole page, with every other sprite on it.
    if (TextureAtlas* atlas = texture->GetAtlas())
        texture = atlas->GetPage();
    g_textureCache.Release(texture);
}

} // namespace

// The shorter screen side divided by the reference size, so the scale is the same in both
// orientations: a screen whose shorter side is twice the reference gives 2.
float BaseScene::GetLayoutScale() const
{
    return std::min(services::ScreenWidth(), services::ScreenHeight()) / kLayoutReferenceSize;
}

std::string BaseScene::GetLayoutFileName(std::size_t index) const
{
    const std::string& layout = m_layoutNames[index];
    // index must be below m_layoutNames.size(). A layout with variants picks "_v" only when the
    // screen is strictly taller than wide, so a square screen reads "_h".
    if (!HasOrientationVariants(layout))
        return layout + ".desc";
    const bool tall = services::ScreenHeight() > services::ScreenWidth();
    return layout + (tall ? "_v" : "_h") + ".desc";
}

std::string BaseScene::GetColorsFileName(std::size_t index) const { return m_layoutNames[index] + ".colors"; }

void BaseScene::AddControl(const ConfigFile& section) { m_controls.emplace_back(section, GetLayoutScale()); }

bool BaseScene::LayoutNeedsReading() const
{
    // True after the screen size has changed, or while no controls are held.
    return services::ScreenWidth() != m_cachedScreenWidth || services::ScreenHeight() != m_cachedScreenHeight ||
           m_controls.empty();
}

void BaseScene::LoadLayout(bool noBind)
{
    if (LayoutNeedsReading()) {
        m_cachedScreenWidth = services::ScreenWidth();
        m_cachedScreenHeight = services::ScreenHeight();
        // Read at the plain layout scale: a scene that rescales its layout
        // does so once after every reading.
        m_layoutScalePending = true;
        // Clearing frees every GUIControl, so pointers from GetControl or FindControl stay valid
        // only until the next reading.
        m_controls.clear();
        for (std::size_t i = 0; i < m_layoutNames.size(); ++i) {
            std::string text;
            ConfigFile section;
            if (ReadLayoutText(GetLayoutFileName(i), &text)) {
                ConfigFile layout(std::move(text));
                while (layout.NextSection(kControlSection, section))
                    AddControl(section);
            }
            if (ReadLayoutText(GetColorsFileName(i), &text)) {
                ConfigFile colors(std::move(text));
                while (colors.NextSection(kControlSection, section)) {
                    std::string name;
                    section.GetString("Name", name);
                    // A colour section reaches only controls already read, from this layout or an
                    // earlier one, and only the first control with its name; a later duplicate
                    // keeps the default colours.
                    auto first = std::find_if(m_controls.begin(), m_controls.end(),
                                              [&name](const GUIControl& c) { return c.name == name; });
                    if (first != m_controls.end())
                        first->ApplyColors(section);
                }
            }
        }
    }
    // Binding runs even when nothing was read again, unless the caller passes noBind.
    if (!noBind)
        BindTextures();
}

// A linear search that returns the first control of that name and reports nothing on a miss.
const GUIControl* BaseScene::FindControl(const std::string& name) const
{
    for (const GUIControl& control : m_controls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

const GUIControl* BaseScene::GetControl(const std::string& name) const
{
    const GUIControl* control = FindControl(name);
    // The set's insert lets each missing name be reported only the first time for this scene.
    if (!control && m_reportedMissingControls.insert(name).second)
        Report(Severity::Error, "Scenes",
               "BaseScene::GetControl failed: %s (scene %s)\n", name.c_str(),
               kSceneNames[static_cast<int>(m_id)]);
    return control;
}

void BaseScene::BindTextures()
{
    // Textures upload only into a running renderer; before it starts (or in
    // tools without one) they stay unloaded until their first draw.
    if (!services::IsRendererStarted())
        return;
    for (const GUIControl& control : m_controls) {
        if (control.texture && control.texture != g_renderState.GetCurrentTexture())
            g_renderState.BindTexture(control.texture); // loads it first when needed
    }
}

void BaseScene::ReleaseTextures()
{
    ReleaseControlTextures();
    // Besides the scene's own control textures, this releases the first background texture, atlas
    // page included.
    if (Texture* background = CurrentGameServices().GetFirstBackgroundTexture())
        ReleaseTexture(background);
}

void BaseScene::ReleaseControlTextures(const std::vector<const BaseScene*>& keepFor)
{
    // True when any control of a kept scene draws from the same texture or atlas page; null scenes
    // are skipped.
    const auto shownElsewhere = [&keepFor](const Texture* texture) {
        for (const BaseScene* scene : keepFor) {
            if (!scene)
                continue;
            for (const GUIControl& control : scene->GetControls()) {
                if (control.texture && PixelsOf(control.texture) == PixelsOf(texture))
                    return true;
            }
        }
        return false;
    };
    for (const GUIControl& control : m_controls) {
        // A texture is freed only when its name is not shared and no kept scene uses its pixels.
        if (control.texture && !IsSharedTexture(control.texture->GetName()) && !shownElsewhere(control.texture))
            ReleaseTexture(control.texture);
    }
}

RectF BaseScene::GetControlRect(const std::string& name) const
{
    const GUIControl* control = GetControl(name);
    return control ? control->rect : RectF {};
}

ColorF BaseScene::GetSlotColor(const std::string&) const { return ColorF {}; }

void BaseScene::DrawControl(const std::string& name) const
{
    if (const GUIControl* control = GetControl(name))
        control->Draw();
}

void BaseScene::DrawControlAt(const std::string& name, PointF offset) const
{
    if (const GUIControl* control = GetControl(name))
        control->DrawAt(1.0f, control->GetCentre() + offset);
}

void BaseScene::ApplyTextColors(float alpha, const std::string& name) const
{
    TextStyle style;
    if (const GUIControl* control = GetControl(name))
        style = control->style;
    // Without the control the default TextStyle is used; either way, the given alpha replaces the
    // opacity of both the text colour and the outline colour.
    style.color.a = alpha;
    style.outlineColor.a = alpha;
    ApplyTextStyle(style);
}

void BaseScene::DrawDialogPanel(PointF offset, const std::string& headerKey) const
{
    DrawControlAt("cmn_mount", offset);
    // FindControl keeps a scene without a header from being reported. The header text comes from
    // the string table by key.
    if (const GUIControl* header = FindControl("rect_cmn_header"))
        DrawControlText(g_stringTable.Get(headerKey), "rect_cmn_header", header->GetCentre() + offset, true, true);
}

void BaseScene::DrawControlText(const std::u16string& text, const std::string& name, PointF position, bool centreH,
                                bool centreV) const
{
    const GUIControl* control = GetControl(name);
    if (!control || text.empty())
        return;
    ApplyTextColors(1.0f, name);
    Font* font = Font::Current();
    float w = 0.0f, h = 0.0f;
    Font::MeasureText(font, 1.0f, text, w, h);
    // A text without size, or a rect without area, draws nothing.
    if (w <= 0.0f || h <= 0.0f)
        return;
    // The text is measured at scale 1 and fitted to the rect by the tighter side. A 200 x 40 rect
    // with text of 100 x 20 gives min(2, 2) = 2; the same rect with text of 400 x 20 gives min(2,
    // 0.5) = 0.5.
    const float f = std::min(std::fabs(control->rect.y1 - control->rect.y0) / h,
                             std::fabs(control->rect.x1 - control->rect.x0) / w);
    // A rect without area gives 0, and nothing is drawn. The position is used as given, not taken
    // from the rect's centre.
    if (f > 0.0f)
        Font::DrawText(font, f, text, {position.x, position.y}, f, centreH, centreV, false);
}
