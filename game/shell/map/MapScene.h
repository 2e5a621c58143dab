#pragma once
// The adventure map: the hub between levels. A sideways panorama of map
// objects (MapObjects.h) whose buildings the player raises with stars, one
// Play button for the current level, the settings, players and quit buttons,
// and a tooltip with its price and an upgrade button for each building that
// can go up. Each entry runs a short timed sequence that shows the current
// level's comic; an upgrade shows the upgraded building's comic.
//
// The camera is the identity view: nothing in the game starts a zoom.
#include "MapObjects.h"
#include "Scene/BaseScene.h"

#include <cstdint>
#include <string>
#include <vector>

class Button;
class ButtonWithNonUniformText;
struct BuildingLevel;

class MapScene : public BaseScene {
public:
    // Screens whose long side over the short one is below this scroll the
    // panorama (arrows, drags); above kWideAspect a narrower map is centred.
    static constexpr float kNarrowAspect = 1.7f;
    static constexpr float kWideAspect = 1.78f;
    // The layout height the map's rectangles are authored for, used only
    // when "rect_map_border" has no height.
    static constexpr float kFallbackMapHeight = 1536.0f;

    // The entry sequence: its state and the wait before the next one.
    enum EntryState {
        kWaitAfterEntry = 0,
        kWaitAfterUpgrade = 1,
        kLevelComics = 2,
        kUpgradeComics = 3,
        kConsentOrRating = 4,
        kEntryFinished = 5,
    };

    MapScene();

    void Enter() override;
    void Leave(bool back) override;
    void Activate() override;
    void ReleaseControls() override;
    void Update() override;
    void Render(const ColorF& tint) override;
    void RenderUnderlay(const ColorF&) override { }
    GUIElement* MouseDown(float x, float y) override;
    void MouseMove(float x, float y) override;
    void MouseUp(float x, float y) override;
    void MouseCancel() override { }
    bool Back() override { return false; } // the map ignores a back request
    void KeyDown(int) override { }
    void Char(char16_t) override { }
    void OnResize() override;
    void BindTextures() override { }
    void ReleaseTextures() override;
    void LoadLayout(bool noBind) override;
    void PlaceControls() override;
    float GetScale() override;

    // ---- scrolling
    // Width of "rect_map_border" minus the screen width; negative when the
    // screen is wider than the map.
    float GetScrollRange() const;
    // Clamps to 0..range (0 when the range is negative); true when it changed.
    bool SetScroll(float x);
    float GetScroll() const { return m_scroll; }
    // Where map content is drawn: minus the scroll, plus half of a negative
    // range on a screen wider than kWideAspect so a narrower map is centred.
    PointF GetScrollOffset() const;
    static bool IsNarrowScreen();
    // The arrows' rects: each its layout size, at the screen's left and right
    // edges, centred vertically.
    RectF GetArrowRect(bool right) const;

    // ---- buildings
    // Raises the current player's building when CanUpgradeBuilding allows it
    // (never past its last level): smoke at its points, the price taken and
    // "players.txt" written.
    bool UpgradeBuilding(BuildingLevel& record);
    // Smoke at every "rect_<drawable>_smoke<k>" of the record's level (k from
    // 1 while the layout has it), plus the upgrade sound; the points spawned at.
    std::vector<PointF> SpawnUpgradeFX(const BuildingLevel& record);
    // The tooltip's text: "stars/price" while the stars fall short, else the
    // price alone.
    static std::u16string GetTooltipText(int32_t stars, int32_t price);

    // ---- entry sequence
    void AdvanceEntryState();
    void RunEntryStep();
    void ShowLevelComics();
    void ShowUpgradeComics();
    int GetEntryState() const { return m_entryState; }
    float GetEntryTimer() const { return m_entryTimer; }

    // ---- for tests and the screenshots
    Button* GetSettingsButton() const { return m_settings; }
    Button* GetPlayersButton() const { return m_players; }
    Button* GetExitButton() const { return m_exit; }
    ButtonWithNonUniformText* GetPlayButton() const { return m_play; }
    Button* GetArrowButton(bool right) const { return right ? m_rightArrow : m_leftArrow; }
    const std::vector<Button*>& GetUpgradeButtons() const { return m_upgradeButtons; }
    const std::vector<MapObject>& GetObjects() const { return m_objects; }
    // Where the last upgrade's smoke was spawned.
    const std::vector<PointF>& GetLastSmokePoints() const { return m_lastSmokePoints; }

private:
    // The building raised last, by value: the players dialog may delete the
    // player (and his building records) before its comic is due.
    struct UpgradedBuilding {
        bool set = false;
        std::string name;
        int32_t level = 0;
    };

    // Whether the current scene is a dialog over the map (or over a dialog
    // over the map): the map then neither places its buttons nor draws its
    // stars counter.
    bool IsUnderDialog() const;
    void OpenDialog(BaseScene& dialog);
    void RescaleLayout();
    void PlaceUpgradeButtons();
    void PlaceArrows();
    void ScrollByArrows();
    void RenderTooltips();

    float m_scroll = 0.0f;
    bool m_dragging = false;
    PointF m_lastPointer;
    Button* m_settings = nullptr;
    Button* m_players = nullptr;
    Button* m_exit = nullptr;
    ButtonWithNonUniformText* m_play = nullptr;
    Button* m_leftArrow = nullptr;
    Button* m_rightArrow = nullptr;
    std::vector<Button*> m_upgradeButtons; // one per building of the current player
    int m_entryState = kEntryFinished;
    float m_entryTimer = -1.0f;
    std::vector<MapObject> m_objects;
    UpgradedBuilding m_upgraded;
    std::vector<PointF> m_lastSmokePoints;
};

extern MapScene g_mapScene;
