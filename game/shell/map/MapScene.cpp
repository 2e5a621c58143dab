/*
 * The adventure map scene. It loads its layout scaled to the screen height and scrolls the
 * panorama sideways, by arrow buttons or dragging, only on narrow screens. It places the menu,
 * play, arrow and per-building upgrade buttons, and draws map objects, tooltips, the star counter
 * and the GUI. Dialogs (settings, players, quit, comics, consent, rating) open with the map as
 * parent. m_scroll is the shared state: SetScroll clamps it, and GetScrollOffset turns it into the
 * offset used for objects, tooltips, upgrade buttons and smoke. Enter, and each upgrade, start a
 * timed sequence: Update counts m_entryTimer down, AdvanceEntryState picks the next state and
 * RunEntryStep opens that state's dialog.
 */
#include "MapScene.h"

#include "progress/Buildings.h"
#include "Comics.h"
#include "ComicsScene.h"
#include "progress/GameNotifications.h"
#include "progress/LevelPacks.h"
#include "loading/LoadingScene.h"
#include "progress/Players.h"
#include "menus/GDPRScene.h"
#include "menus/PlayersScene.h"
#include "menus/QuitRateScenes.h"
#include "progress/SettingsFile.h"
#include "menus/SettingsScene.h"

#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "GUI/Button.h"
#include "GUI/ButtonWithText.h"
#include "GUI/GUIRegistry.h"
#include "Services/EngineServices.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"
#include "match3/field/BaseField.h"
#include "match3/media/ChipGraphics.h"
#include "match3/media/GameEffects.h"
#include "records/GameSettings.h"

#include <algorithm>
#include <cmath>

// The map scene's single instance.
MapScene g_mapScene;

namespace {

// For example, with a range of 1000 an arrow held moves the scroll by 20 px per frame.
constexpr float kArrowStepOfRange = 0.02f; // per frame while an arrow is held
// The wait after Enter before the level comic step.
constexpr float kEntryStartMs = 200.0f;
// The wait after a successful upgrade before the upgrade comic step.
constexpr float kUpgradeComicsDelayMs = 800.0f;
const char* const kMenuMusic = "music_menu.ogg";
const char* const kUpgradeSound = "map_upgrade.ogg";

float ScreenW() { return services::ScreenWidth(); }
float ScreenH() { return services::ScreenHeight(); }

// One char16_t per byte; used only on digits and "/" here.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Null when the current player has no buildings record.
PlayerBuildings* CurrentBuildings() { return FindPlayerBuildings(GetCurrentPlayerId()); }

} // namespace

MapScene::MapScene() : BaseScene(SceneId::Map) { m_layoutNames = {"common", "map_common", "map"}; }

// ---------------------------------------------------------------- lifecycle

void MapScene::Enter()
{
    // Activate loads the layout and places the controls first, so the scroll range and the objects
    // below use the new layout.
    Activate();
    g_soundManager.LoadMusic(kMenuMusic);
    // Not forced: a menu track already playing goes on. Without the file no
    // switch happens, so whatever plays goes on too.
    const int32_t menuMusic = g_soundManager.MusicHandle(kMenuMusic);
    if (menuMusic != SoundHostImpl::kNoHandle)
        g_soundManager.SwitchMusic(menuMusic, false, 0);
    // A 3000-wide border on a 1024-wide screen gives range 1976 and scroll 988.
    SetScroll(GetScrollRange() / 2); // centred, or 0 on a map narrower than the screen
    BuildObjects(GetControls(), g_fileSystem.GetLanguage(), m_objects);
    // The first state does nothing in RunEntryStep; Update advances it after 200 ms.
    m_entryState = kWaitAfterEntry;
    m_entryTimer = kEntryStartMs;
    RunEntryStep();
    // Cleared on entry so an upgrade from an earlier visit shows no comic.
    m_upgraded = {};
}

void MapScene::Activate()
{
    LoadLayout(false);
    PlaceControls();
    // Marked before the state change, as the buttons now exist.
    m_controlsCreated = true;
    m_requestedState = SceneState::Activate;
    SetState(SceneState::Activate);
    // A drag from before the map was left does not continue.
    m_dragging = false;
    // The reminders count from the last visit of the map.
    if (g_notifications.IsEnabled() && g_notifications.GetBackend()) {
        // The delivered ones are cleared with an empty callback before both reminders are
        // scheduled again; Ping2 goes twice as far off as Ping1.
        g_notifications.GetBackend()->ClearDelivered([] {});
        g_notifications.Schedule(NotificationId::Ping1, 86400);
        g_notifications.Schedule(NotificationId::Ping2, 172800);
    }
}

void MapScene::ReleaseControls()
{
    // A dialog opens over the map: its buttons stay and are placed again
    // when the dialog returns; only Leave deletes them.
    m_controlsCreated = false;
}

void MapScene::Leave(bool)
{
    // Objects go before the textures they point to are freed below.
    m_objects.clear();
    DestroyTransitionAnimation();
    ReleaseControls();
    m_requestedState = SceneState::Inactive;
    m_parent = nullptr;
    // The map's skeletons (an upgrade's smoke among them) stop with it: none
    // plays on over the next scene.
    for (const auto& animation : g_spineAnimations)
        if (animation && !animation->keep)
            animation->Stop();
    // The registry deletes the buttons, so every pointer to them is nulled below, and the next
    // PlaceControls creates them again.
    GUIRegistry::DeleteAll();
    m_settings = m_players = m_exit = nullptr;
    m_play = nullptr;
    m_leftArrow = m_rightArrow = nullptr;
    m_upgradeButtons.clear();
    ReleaseTextures();
}

void MapScene::ReleaseTextures() { FreeMapAtlases(); }

void MapScene::OnResize()
{
    // Saved and restored, not cleared, so a resize nested in another keeps the flag set.
    const bool resizing = m_resizing;
    m_resizing = true;
    LoadLayout(false);
    // Re-clamps the old scroll against the new range.
    SetScroll(m_scroll); // the range follows the screen: before the tooltips' buttons are placed
    ReplayTransition();
    PlaceControls();
    m_resizing = resizing;
    if (m_parent)
        m_parent->OnResize();
    // Rebuilt from the rescaled controls; every drift restarts at 0.
    BuildObjects(GetControls(), g_fileSystem.GetLanguage(), m_objects);
}

// ---------------------------------------------------------------- layout

void MapScene::LoadLayout(bool noBind)
{
    BaseScene::LoadLayout(noBind);
    if (m_layoutScalePending)
        RescaleLayout();
}

void MapScene::RescaleLayout()
{
    // Cleared up front, so a bad border is reported once per load.
    m_layoutScalePending = false;
    const GUIControl* border = FindControl("rect_map_border");
    const float height = border ? std::fabs(border->rect.y1 - border->rect.y0) : 0.0f;
    float unit = 0.0f;
    if (height > 0.0f) {
        // A 768-high border on a 1080-high screen gives 1.40625, which makes the border as high as
        // the screen.
        unit = ScreenH() / height;
    } else {
        Report(Severity::Warning, "MapScene",
               "MapScene: \"rect_map_border\" is missing or has no height; the map keeps the layout scale\n");
        // 1 leaves the layout unscaled.
        unit = 1.0f;
    }
    // "cmn_" controls are the dialogs' shared ones, already at their scale.
    for (GUIControl& control : m_controls) {
        // "cmn_" is searched anywhere in the name.
        if (control.name.find("cmn_") != std::string::npos)
            continue;
        control.rect = {control.rect.x0 * unit, control.rect.y0 * unit, control.rect.x1 * unit,
                        control.rect.y1 * unit};
    }
}

float MapScene::GetScale()
{
    const GUIControl* gradient = FindControl("rect_gradient");
    const float width = gradient ? std::fabs(gradient->rect.x1 - gradient->rect.x0) : 0.0f;
    // With a 512-wide gradient on a 1920x1080 screen the scale is 1080 / 512. Without the
    // gradient, or with a zero width, it is 1.
    return width > 0.0f ? std::min(ScreenW(), ScreenH()) / width : 1.0f;
}

// ---------------------------------------------------------------- scrolling

float MapScene::GetScrollRange() const
{
    const GUIControl* border = FindControl("rect_map_border");
    const float width = border ? std::fabs(border->rect.x1 - border->rect.x0) : 0.0f;
    // Negative when the map is narrower than the screen. A missing border gives minus the screen
    // width.
    return width - ScreenW();
}

bool MapScene::SetScroll(float x)
{
    const float old = m_scroll;
    // A negative range always yields 0. With range 1976, a request of 2100 gives 1976.
    m_scroll = x < 0.0f ? 0.0f : std::max(0.0f, std::min(x, GetScrollRange()));
    // True only when the clamped value differs from the old one.
    return m_scroll != old;
}

PointF MapScene::GetScrollOffset() const
{
    const float w = ScreenW(), h = ScreenH();
    // At least 1 in either orientation; max(1, ...) avoids dividing by zero.
    const float aspect = std::max(w, h) / std::max(1.0f, std::min(w, h));
    const float range = GetScrollRange();
    // Only a map narrower than the screen is centred by the term: on a wider
    // map it would cancel the centring scroll and show the left part.
    const float centring = aspect > kWideAspect && range < 0.0f ? std::fabs(range) / 2 : 0.0f;
    return {centring - m_scroll, 0.0f};
}

bool MapScene::IsNarrowScreen()
{
    const float w = ScreenW(), h = ScreenH();
    // Scrolling by arrows and by drag happens only below this aspect.
    return std::max(w, h) / std::max(1.0f, std::min(w, h)) < kNarrowAspect;
}

RectF MapScene::GetArrowRect(bool right) const
{
    const GUIControl* control = FindControl(right ? "arrow_right" : "arrow_left");
    const PointF size = control ? PointF {std::fabs(control->GetSize().x), std::fabs(control->GetSize().y)}
                                : PointF {0.0f, 0.0f};
    // The arrow keeps its layout size, centred vertically at the left or right screen edge.
    const float y0 = (ScreenH() - size.y) / 2;
    const float x0 = right ? ScreenW() - size.x : 0.0f;
    return {x0, y0, x0 + size.x, y0 + size.y};
}

void MapScene::ScrollByArrows()
{
    // Both arrows held apply both steps in the same frame.
    const float step = kArrowStepOfRange * GetScrollRange();
    if (m_leftArrow && m_leftArrow->IsEnabled() && m_leftArrow->IsShownPressed())
        SetScroll(m_scroll - step);
    if (m_rightArrow && m_rightArrow->IsEnabled() && m_rightArrow->IsShownPressed())
        SetScroll(m_scroll + step);
}

// ---------------------------------------------------------------- controls

bool MapScene::IsUnderDialog() const { return IsUnderOwnDialog(); }

void MapScene::PlaceControls()
{
    // Under a dialog the buttons stay as they are, except in a resize, which
    // places them for the new screen.
    const bool underDialog = IsUnderDialog();
    // Not under a dialog, or in a resize: the buttons are placed.
    if (underDialog && !m_resizing)
        return;
    // Buttons survive a dialog (ReleaseControls keeps them): re-place them.
    const bool created = m_controlsCreated;
    // Set while placing when the buttons exist; under a dialog the old value is restored at the
    // end.
    if (m_settings)
        m_controlsCreated = true;
    PlaceUpgradeButtons();

    const GUIControl* settings = GetControl("button_settings");
    const PointF settingsSize = settings ? settings->GetSize() : PointF {};
    // The margin is 8% of the settings button's width: 100 gives 8.
    const float m = 0.08f * settingsSize.x;
    auto sizeOf = [this](const char* name) {
        const GUIControl* control = GetControl(name);
        return control ? control->GetSize() : PointF {};
    };
    // The shift from the control's layout centre to the wanted centre, passed to the button setup.
    auto offsetTo = [this](const char* name, PointF centre) {
        const GUIControl* control = GetControl(name);
        return control ? centre - control->GetCentre() : PointF {};
    };
    // The left column, bottom up.
    const float columnX = m + settingsSize.x / 2;
    const PointF exitSize = sizeOf("button_exit");
    // Each next centre sits above the last by half its height, the margin and half the settings
    // height. On a 768-high screen with 100x100 buttons and m = 8, exit is at y 710, settings at
    // 602 and players at 494.
    const PointF exitAt {columnX, ScreenH() - m - settingsSize.y / 2};
    SetupButton(ControlId::Exit, m_exit, "button_exit", "button_exit_hl", offsetTo("button_exit", exitAt));
    const PointF settingsAt {columnX, exitAt.y - (exitSize.y / 2 + m + settingsSize.y / 2)};
    SetupButton(ControlId::Settings, m_settings, "button_settings", "button_settings_hl",
                offsetTo("button_settings", settingsAt));
    const PointF playersSize = sizeOf("button_players");
    const PointF playersAt {columnX, settingsAt.y - (settingsSize.y / 2 + m + playersSize.y / 2)};
    SetupButton(ControlId::Players, m_players, "button_players", "button_players_hl",
                offsetTo("button_players", playersAt));

    // Play in the bottom-right corner, with the level number.
    const PointF playSize = sizeOf("button_play");
    const PointF playAt {ScreenW() - playSize.x / 2 - m, ScreenH() - playSize.y / 2 - m};
    const PointF playOffset = offsetTo("button_play", playAt);
    SetupTextButton(ControlId::Play, m_play, "button_play", "button_play_hl", playOffset);
    // The play button shows the current level's text, moved by the same offset.
    PlaceButtonText(m_play, GetCurrentPlayerLevelText(), "rect_button_play_text", "rect_button_play_hl_text",
                    playOffset);
    if (m_play)
        m_play->SetEnabled(GetCurrentPlayerLevel().number < g_gameEndLevel.number);

    PlaceArrows();
    // Beneath a dialog the map stays released until the dialog returns.
    if (underDialog)
        m_controlsCreated = created;
}

void MapScene::PlaceArrows()
{
    // Set up with no offset; the looks are then reset from GetArrowRect.
    SetupButton(ControlId::LeftArrow, m_leftArrow, "arrow_left", "arrow_left_hl", {});
    SetupButton(ControlId::RightArrow, m_rightArrow, "arrow_right", "arrow_right_hl", {});
    const bool narrow = IsNarrowScreen();
    for (const bool right : {false, true}) {
        Button* arrow = right ? m_rightArrow : m_leftArrow;
        if (!arrow)
            continue;
        const RectF r = GetArrowRect(right);
        const PointF centre {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
        const PointF size {r.x1 - r.x0, r.y1 - r.y0};
        arrow->SetNormalLook(centre, size);
        arrow->SetPressedLook(centre, size);
        // Left is enabled only above scroll 0, right only below the range, and both only on a
        // narrow screen.
        const bool room = right ? m_scroll < GetScrollRange() : m_scroll > 0.0f;
        arrow->SetEnabled(narrow && room);
    }
}

void MapScene::PlaceUpgradeButtons()
{
    const PlayerBuildings* buildings = CurrentBuildings();
    const size_t count = buildings ? buildings->levels.size() : 0;
    // The list only grows; surplus buttons are disabled below. Button i belongs to levels[i],
    // which MouseUp relies on.
    while (m_upgradeButtons.size() < count)
        m_upgradeButtons.push_back(CreateButton(ControlId::Tooltip, "button_upgrade", "button_upgrade_hl", {}));
    const GUIControl* button = FindControl("button_upgrade");
    const GUIControl* mount = FindControl("tootlip_mount");
    const PointF scroll = GetScrollOffset();
    for (size_t i = 0; i < m_upgradeButtons.size(); ++i) {
        Button* upgrade = m_upgradeButtons[i];
        if (!upgrade)
            continue;
        // A switch to a player with fewer buildings leaves buttons over: off.
        const BuildingLevel* record = i < count ? buildings->levels[i].get() : nullptr;
        const GUIControl* anchor = record ? FindControl("rect_tooltip_" + record->building->name) : nullptr;
        // Also disabled when the building cannot be upgraded or lacks its "rect_tooltip_" anchor.
        if (!record || !anchor || !button || !mount || !CanUpgradeBuilding(*record)) {
            upgrade->SetEnabled(false);
            continue;
        }
        // The button keeps its layout offset from the tooltip panel.
        PlaceButton(upgrade, "button_upgrade", "button_upgrade_hl", anchor->GetCentre() + scroll - mount->GetCentre());
        upgrade->SetEnabled(true);
    }
}

// ---------------------------------------------------------------- frame

void MapScene::Update()
{
    BaseScene::Update();
    // A negative timer is idle. Otherwise it counts down by the frame time, clamped at 0, and
    // advances exactly when it reaches 0: 200 ms at 16 ms per frame takes 13 frames.
    if (m_entryTimer >= 0.0f) {
        m_entryTimer = std::max(0.0f, m_entryTimer - g_frameTime);
        if (m_entryTimer == 0.0f)
            AdvanceEntryState();
    }
    // Held arrows scroll only on a narrow screen.
    if (IsNarrowScreen())
        ScrollByArrows();
    UpdateObjects(m_objects, g_frameTime);
}

void MapScene::Render(const ColorF& tint)
{
    // Objects first, then tooltips and, without a dialog, the star counter, then the GUI elements
    // on top.
    RenderObjects(m_objects, GetScrollOffset(), tint);
    RenderTooltips();
    if (!IsUnderDialog())
        DrawStarsCounter();
    GUIRegistry::Render(this);
}

std::u16string MapScene::GetTooltipText(int32_t stars, int32_t price)
{
    // Stars 7 and price 10 give "7/10"; stars 12 and price 10 give "10".
    if (stars < price)
        return Widen(std::to_string(stars) + "/" + std::to_string(price));
    return Widen(std::to_string(price));
}

void MapScene::RenderTooltips()
{
    const PlayerBuildings* buildings = CurrentBuildings();
    const GUIControl* mount = FindControl("tootlip_mount");
    if (!buildings || !mount)
        return;
    const GUIControl* star = FindControl("tooltip_star");
    const GUIControl* text = FindControl("rect_tooltip_star");
    const PointF scroll = GetScrollOffset();
    const std::string playerId = GetCurrentPlayerId();
    for (const auto& record : buildings->levels) {
        // Only a building with a next level whose upgrade is unlocked shows a tooltip.
        if (!record->building->HasNextLevel(record->level) || !IsUpgradeUnlocked(playerId, *record))
            continue;
        const GUIControl* anchor = FindControl("rect_tooltip_" + record->building->name);
        if (!anchor)
            continue;
        const PointF panel = anchor->GetCentre() + scroll;
        // The star and the text keep their layout offsets from the mount.
        mount->DrawAt(1.0f, panel); // opaque, not tinted
        if (star)
            star->DrawAt(1.0f, panel + (star->GetCentre() - mount->GetCentre()));
        if (text) {
            const PointF centre = panel + (text->GetCentre() - mount->GetCentre());
            // The text starts at the left edge of its rect, centred vertically.
            const float left = centre.x - std::fabs(text->GetSize().x) / 2;
            DrawControlText(GetTooltipText(GetCurrentPlayerStars(), record->building->NextLevelPrice(record->level)),
                            "rect_tooltip_star", {left, centre.y}, false, true);
        }
    }
}

// ---------------------------------------------------------------- input

GUIElement* MapScene::MouseDown(float x, float y)
{
    // Only a press that no element takes starts a drag.
    GUIElement* taken = BaseScene::MouseDown(x, y);
    if (!taken) {
        m_lastPointer = {x, y};
        m_dragging = true;
    }
    return taken;
}

void MapScene::MouseMove(float x, float y)
{
    // The registry sees the move first. A move it takes, no drag, or an unchanged position does
    // nothing.
    if (GUIRegistry::MouseMove(x, y) || !m_dragging || (x == m_lastPointer.x && y == m_lastPointer.y))
        return;
    // A drag to the right raises the scroll: the panorama moves left.
    if (IsNarrowScreen())
        SetScroll(m_scroll + (x - m_lastPointer.x));
    // Updated on wide screens too, so the scroll does not jump if the screen turns narrow
    // mid-drag.
    m_lastPointer = {x, y};
}

void MapScene::OpenDialog(BaseScene& dialog)
{
    // The parent is set before the switch so the dialog can return to the map.
    dialog.SetParent(this);
    dialog.SwitchTo();
}

void MapScene::MouseUp(float x, float y)
{
    const GUIElement* element = GUIRegistry::MouseUp(x, y);
    // Any release ends a drag, even one over an element.
    m_dragging = false;
    if (!element)
        return;
    if (element == m_play) {
        // Cleared and saved before the level starts. ShowLevelComics picks the level 0 comic only
        // while the flag is set.
        g_gameSettings.firstLaunch = false;
        SaveSettings();
        StartCurrentLevel();
    } else if (element == m_settings) {
        OpenDialog(g_settingsScene);
    } else if (element == m_players) {
        OpenDialog(g_playersScene);
    } else if (element == m_exit) {
        OpenDialog(g_quitGameScene);
    } else {
        auto button = std::find(m_upgradeButtons.begin(), m_upgradeButtons.end(), element);
        PlayerBuildings* buildings = CurrentBuildings();
        // Checked again because buttons can outnumber the current player's buildings.
        if (button == m_upgradeButtons.end() || !buildings)
            return;
        const size_t i = size_t(button - m_upgradeButtons.begin());
        if (i >= buildings->levels.size())
            return;
        BuildingLevel& record = *buildings->levels[i];
        if (UpgradeBuilding(record)) {
            // Stores the building's name and record.level as it stands after the upgrade.
            m_upgraded = {true, record.building->name, record.level};
            // The upgrade path: 800 ms, then upgrade comic, then 300 ms, then finished, with no
            // consent or rating step.
            m_entryState = kWaitAfterUpgrade;
            m_entryTimer = kUpgradeComicsDelayMs;
        }
    }
}

// ---------------------------------------------------------------- buildings

bool MapScene::UpgradeBuilding(BuildingLevel& record)
{
    // The building is checked before CanUpgradeBuilding is given the record.
    if (!record.building || !CanUpgradeBuilding(record))
        return false;
    m_lastSmokePoints = SpawnUpgradeFX(record); // at the old level's smoke points
    // The free function, not this member, which would call itself.
    return ::UpgradeBuilding(record);
}

std::vector<PointF> MapScene::SpawnUpgradeFX(const BuildingLevel& record)
{
    std::vector<PointF> points;
    if (!record.building)
        return points;
    std::vector<std::string> names;
    record.building->GetSmokeRectNames(record.level, names);
    const PointF scroll = GetScrollOffset();
    for (const std::string& name : names) {
        // For each name, name1, name2 and so on are tried until the first missing control.
        for (int k = 1;; ++k) {
            const GUIControl* point = FindControl(name + std::to_string(k));
            if (!point)
                break;
            points.push_back(point->GetCentre() + scroll);
            // Scrolled, so the effect appears where the building is drawn.
            SpawnMapUpgradeFX(points.back());
        }
    }
    // The sound plays once per upgrade, even when no smoke point exists.
    g_soundManager.LoadSample(kUpgradeSound);
    g_soundManager.PlaySample(kUpgradeSound);
    return points;
}

// ---------------------------------------------------------------- entry sequence

void MapScene::AdvanceEntryState()
{
    // Entry: wait 200, level comic, 300, consent or rating, 100, finished. Upgrade: wait 800,
    // upgrade comic, 300, finished. Each step's action runs at once, and the timer sets the wait
    // before the next advance.
    switch (m_entryState) {
    case kWaitAfterEntry:
        m_entryState = kLevelComics;
        m_entryTimer = 300.0f;
        break;
    case kWaitAfterUpgrade:
        m_entryState = kUpgradeComics;
        m_entryTimer = 300.0f;
        break;
    case kLevelComics:
        m_entryState = kConsentOrRating;
        m_entryTimer = 100.0f;
        break;
    case kUpgradeComics:
    case kConsentOrRating:
        m_entryState = kEntryFinished;
        // -1 stops Update from counting.
        m_entryTimer = -1.0f;
        break;
    // Finished or any other state: no change and no step.
    default: return;
    }
    RunEntryStep();
}

void MapScene::RunEntryStep()
{
    switch (m_entryState) {
    case kLevelComics: ShowLevelComics(); break;
    case kUpgradeComics: ShowUpgradeComics(); break;
    case kConsentOrRating:
        // Consent comes first. No consent is ever pending in this game, and
        // the rating counter is -1 for the whole run, so this opens nothing
        // in practice.
        if (g_gdprScene.IsConsentPending())
            OpenDialog(g_gdprScene);
        else if (g_currentField && g_currentField->IsWon() && ShouldOfferRating(GetCurrentPlayerLevel()))
            OpenDialog(g_rateGameScene);
        break;
    default: break;
    }
}

void MapScene::ShowLevelComics()
{
    // On the first launch the level 0 comic is shown.
    const int32_t level = g_gameSettings.firstLaunch ? 0 : GetCurrentPlayerLevel().number;
    // Without a comic nothing opens; the timer still advances the sequence.
    if (const Comics* comics = FindLevelComics(level)) {
        g_comicsScene.SetComics(comics);
        OpenDialog(g_comicsScene);
    }
}

void MapScene::ShowUpgradeComics()
{
    // Copied and cleared first, so each upgrade shows at most one comic.
    const UpgradedBuilding upgraded = m_upgraded;
    m_upgraded = {};
    if (!upgraded.set)
        return;
    if (const Comics* comics = FindUpgradeComics(upgraded.name, upgraded.level)) {
        g_comicsScene.SetComics(comics);
        OpenDialog(g_comicsScene);
    }
}
