/*
 * Implements the settings dialog as one global scene built from the "common" and "settings"
 * layouts. PlaceControls makes or moves its buttons, Render draws the panel, the game-mode marks
 * and their labels, and MouseUp hands a click first to the button it hit and then to the mode
 * under the point. Sound and music go through the shared switch helpers, and the cursor and
 * full-screen switches are handled here; every change is saved at once. Switching full screen
 * drops and rebuilds most cached graphics and the controls, so MouseUp reads the mode under the
 * point before any button acts.
 */
#include "SettingsScene.h"

#include "CreditsScene.h"
#include "DialogChain.h"
#include "progress/SettingsFile.h"
#include "SoundSwitches.h"

#include "App/WindowMode.h"
#include "FX/FXHost.h"
#include "Files/StringTable.h"
#include "Font/Font.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Services/EngineServices.h"
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineAtlas.h"
#include "Window/AppWindow.h"
#include "match3/media/BoardTextures.h"
#include "match3/media/ChipGraphics.h"
#include "records/GameSettings.h"

#include <algorithm>

SettingsScene g_settingsScene;

// A mode's value differs from its place in the table: time is 1, moves 0 and relax 2; the table
// order is the hit-test and label order.
const SettingsScene::ModeChoice SettingsScene::kModes[3] = {
    {1, "rect_mode_time_mount", "rect_mode_time_on", "rect_mode_time_off", "rect_mode_time_text",
     "settings_mode_time"},
    {0, "rect_mode_moves_mount", "rect_mode_moves_on", "rect_mode_moves_off", "rect_mode_moves_text",
     "settings_mode_moves"},
    {2, "rect_mode_relax_mount", "rect_mode_relax_on", "rect_mode_relax_off", "rect_mode_relax_text",
     "settings_mode_relax"},
};

namespace {

RectF Moved(const RectF& r, PointF by) { return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }

bool Contains(const RectF& r, float x, float y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

} // namespace

SettingsScene::SettingsScene() : BaseScene(SceneId::Settings) { m_layoutNames = {"common", "settings"}; }

void SettingsScene::ReleaseControls()
{
    DeleteSceneControls();
    // Nulling the pointers lets SwitchFullscreen tell from m_sound that no controls exist.
    m_sound = m_music = m_fullscreen = m_cursor = nullptr;
    m_info = nullptr;
}

void SettingsScene::PlaceControls()
{
    // Nothing is placed while this scene's own dialog covers it.
    if (IsCoveredByOwnDialog(*this))
        return;
    // Read before the setup calls; the buttons take their on/off state from the saved settings
    // only the first time they are created.
    const bool creating = !m_controlsCreated;
    const PointF o = GetMountOffset();
    SetupCloseButton(o);
    SetupStateButton(ControlId::Sound, m_sound, "rect_button_sound_off", "rect_button_sound_on", o);
    SetupStateButton(ControlId::Music, m_music, "rect_button_music_off", "rect_button_music_on", o);
    SetupButton(ControlId::Info, m_info, "button_credits", "button_credits_hl", o);
    SetupStateButton(ControlId::Fullscreen, m_fullscreen, "button_fullscreen_off", "button_fullscreen_on", o);
    SetupStateButton(ControlId::CustomCursor, m_cursor, "button_cursor_off", "button_cursor_on", o);
    if (creating) {
        SetSoundButtonTextures(m_sound);
        SetMusicButtonTextures(m_music);
        m_fullscreen->SetOn(g_gameSettings.fullScreen);
        m_cursor->SetOn(g_gameSettings.customCursor);
    }
}

void SettingsScene::Render(const ColorF&)
{
    const PointF o = GetMountOffset();
    if (services::IsRendererStarted()) {
        DrawDialogPanel(o, "settings_header");
        RenderModeChoice(o);
    }
    GUIRegistry::Render(this);
}

void SettingsScene::RenderModeChoice(PointF o) const
{
    // A stored mode outside 0..2 draws no marks, but the labels are still drawn.
    const int current = static_cast<int>(g_gameSettings.levelCondition);
    if (current >= 0 && current <= 2) {
        const GUIControl* on = FindControl("mode_on");
        const GUIControl* off = FindControl("mode_off");
        for (const ModeChoice& m : kModes) {
            // For example with current 0 the moves entry draws "mode_on" in "rect_mode_moves_on",
            // and time and relax draw "mode_off" in their off rectangles.
            const GUIControl* mark = m.mode == current ? on : off;
            if (mark)
                mark->DrawInRect(Moved(GetControlRect(m.mode == current ? m.markOn : m.markOff), o));
        }
    }
    // One scale for the three labels: the one that fits them all.
    Font* font = Font::Current();
    // 1000 is the ceiling. For example a 200 by 40 label holding text 400 by 20 at scale 1 gives
    // min(0.5, 2) = 0.5, and the smallest result over the three labels wins; text with no size is
    // skipped.
    float s = 1000.0f;
    std::u16string texts[3];
    for (int i = 0; i < 3; ++i) {
        texts[i] = g_stringTable.Get(kModes[i].text);
        float w = 0.0f, h = 0.0f;
        Font::MeasureText(font, 1.0f, texts[i], w, h);
        const RectF r = GetControlRect(kModes[i].label);
        if (w > 0.0f && h > 0.0f)
            s = std::min(s, std::min((r.x1 - r.x0) / w, (r.y1 - r.y0) / h));
    }
    // The negated test also stops a NaN or a scale of zero or below.
    if (!(s > 0.0f))
        return;
    for (int i = 0; i < 3; ++i) {
        const RectF r = Moved(GetControlRect(kModes[i].label), o);
        ApplyTextColors(1.0f, kModes[i].label);
        // Each label starts at its rectangle's left edge, at its vertical middle.
        Font::DrawText(font, s, texts[i], {r.x0, (r.y0 + r.y1) / 2}, s, false, true, false);
    }
}

void SettingsScene::MouseUp(float x, float y)
{
    // The registry returns the element released under the point, or null.
    GUIElement* e = GUIRegistry::MouseUp(x, y);
    // The mode under the point is taken before a button acts: the full-screen
    // switch rebuilds the layout, and the old point must not be tested against
    // the new one. A click on that switch never changes the mode.
    const int mode = e && e == m_fullscreen ? -1 : ModeAt(x, y);
    if (e)
        OnElement(e);
    // A mode of -1, for a miss or the full-screen switch, changes nothing.
    SelectMode(mode);
    // Closing comes last, after the button and the mode have been handled.
    if (e && e == m_closeButton)
        Back();
}

void SettingsScene::OnElement(const GUIElement* e)
{
    if (e == m_sound) {
        FlipSoundSwitch(*this, m_sound);
    } else if (e == m_music) {
        FlipMusicSwitch(*this, m_music);
    } else if (e == m_info) {
        // Closing the credits returns to whoever opened the settings.
        g_creditsScene.SetParent(m_parent);
        g_creditsScene.SwitchTo();
    } else if (e == m_fullscreen) {
        SwitchFullscreen();
    } else if (e == m_cursor) {
        // The cursor setting is saved even when there is no window to apply it to.
        g_gameSettings.customCursor = !g_gameSettings.customCursor;
        SaveSettings();
        if (g_appWindow)
            g_appWindow->SetCustomCursor(g_gameSettings.customCursor);
    }
}

void SettingsScene::SwitchFullscreen()
{
    // The new setting is saved before everything that depends on the screen is torn down:
    // controls, effects, skeletons, atlases and the chip cache.
    g_gameSettings.fullScreen = !g_gameSettings.fullScreen;
    SaveSettings();
    ReleaseControls();
    g_fxHost.Clear();
    SpineAnimation::DeleteAll();
    SpineAtlas::DeleteAll();
    g_chipGraphics.ClearCache();
    // The common skeletons are loaded again before the window changes mode.
    LoadSkeletonsScaled("common.ani");
    // The new screen size makes the current scene (this one) read its layout
    // and create its controls again.
    ApplyWindowMode(g_gameSettings.fullScreen);
    LoadFieldTextures();
    // Without a window nothing was resized: the controls are made here.
    if (!m_sound)
        PlaceControls();
    // Later PlaceControls calls count as placement only and do not reapply the saved states.
    m_controlsCreated = true;
}

int SettingsScene::ModeAt(float x, float y) const
{
    const PointF o = GetMountOffset();
    for (const ModeChoice& m : kModes) {
        // Each mode's mount rectangle from the layout, shifted by the mount offset, is tested in
        // table order, so the first wins on a shared edge.
        const GUIControl* mount = FindControl(m.mount);
        if (mount && Contains(Moved(mount->rect, o), x, y))
            return m.mode;
    }
    return -1;
}

void SettingsScene::HandleModeClick(float x, float y) { SelectMode(ModeAt(x, y)); }

void SettingsScene::SelectMode(int mode)
{
    if (mode < 0)
        return;
    g_gameSettings.levelCondition = static_cast<GameMode>(mode);
    // Writes the settings file straight away; a negative mode returns before any write.
    WriteSettings("settings.txt");
}
