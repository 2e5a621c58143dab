#pragma once
// The scene in which a level is played. It owns no board state: the board
// (g_currentField) and the level rules are globals that the scene drives once
// per frame. It passes pointer input to its buttons and then to the board,
// draws the HUD over the board, takes a life at the first move of an attempt,
// opens the pause dialog and, once the board stops, books the attempt and
// requests the level-end dialog over itself.
#include "GoalPanel.h"
#include "Render/PointF.h"
#include "Scene/BaseScene.h"

#include <string>
#include <vector>

class Button;
class TimePartButton;

class GameScene : public BaseScene {
public:
    // One in-game action button shown.
    struct ActionEntry {
        int action = 0;
        TimePartButton* button = nullptr;
        float fill = 0.0f; // the charge shown last frame, 0..1
    };

    GameScene();

    void Enter() override;
    void Leave(bool back) override;
    void Activate() override;
    void ReleaseControls() override;
    void Update() override;
    void Render(const ColorF& tint) override;
    void RenderUnderlay(const ColorF& tint) override;
    GUIElement* MouseDown(float x, float y) override;
    void MouseMove(float x, float y) override;
    void MouseUp(float x, float y) override;
    void MouseCancel() override;
    bool Back() override;
    void KeyDown(int virtualKey) override;
    void Char(char16_t) override { }
    void OnResize() override;
    void ReleaseTextures() override { }
    void OnQuit() override;
    void PlaceControls() override;
    PointF GetAnchor() override;
    float GetScale() override;
    PointF GetDiamondsIndicatorPosition() override { return GetDiamondsIndicatorPos(); }

    // The per-frame body (the automatic-test scene runs it too).
    void UpdateGame();
    // Once per attempt: the level pack counts a try, one life less (never
    // below 0), the refill timer and the "lives_full" reminder, the settings saved.
    void TakeLife();
    // The level is left through a dialog: books an attempt not booked yet (left
    // from the pause dialog) and, on a win, hands the map loader to the
    // loading scene.
    void FinishLevel();
    // Cancels a press the board or the current tutorial step does not allow.
    void FilterButtonPress(Button* button);
    void UseAction(int action);
    void CreateActionButtons();
    void CreateApplyCancelButtons();
    void UpdateActionButtons();
    // Whether action i is offered on level `levelNumber` (unlock level and parity).
    static bool IsActionOffered(int action, int levelNumber);

    // ---- HUD drawing and positions
    void RenderHud();
    void RenderTurnsPanel();
    void RenderActionChipIcons();
    void RenderBoosterApplyIcon();
    void LayoutGoalPanel();
    RectF GetGoalMountRect(int i) const;
    void LayoutLevelGoalPopup(PointF centre);
    PointF GetLevelGoalPopupPos() const;
    void RenderLevelGoalPopup();
    void RenderTutorialPopup();
    PointF GetPauseMountPos() const;
    PointF GetActionsMountPos() const;
    PointF GetDropGoalIconPos() const;
    PointF GetObjectGoalIconPos() const;
    PointF GetDiamondsIndicatorPos() const;
    // Where the flying diamonds shrink into: "rect_res_diamond_icon_static",
    // laid out relative to the diamonds counter's position.
    RectF GetDiamondIconRect() const;

    // For the automatic-test scene, which draws no HUD.
    bool hudShown = true;

    // ---- read by tests and the dialogs
    Button* PauseButton() const { return m_pauseButton; }
    Button* ApplyButton() const { return m_applyButton; }
    Button* CancelButton() const { return m_cancelButton; }
    const std::vector<ActionEntry>& Actions() const { return m_actions; }
    const GoalPanel& HudGoals() const { return m_hudGoals; }
    const GoalPanel& PopupGoals() const { return m_popupGoals; }
    bool IsLifeArmed() const { return m_lifeArmed; }
    bool IsBooked() const { return m_booked; }
    // Level starts so far (picks the gameplay music track).
    int LevelStarts() const { return m_levelStarts; }
    // The gameplay track of the n-th level start (1-based): odd starts the
    // first track, even ones the second.
    static const char* GameplayMusic(int levelStart);

protected:
    // A scene built on this one (the automatic test's) with its own id.
    explicit GameScene(SceneId id);
    // The buttons and action entries forgotten (their elements are deleted
    // by the caller).
    void ForgetButtons();
    // This attempt takes no life (and counts no try) at its first move.
    void DisarmLife() { m_lifeArmed = false; }

private:
    // The outcome of the attempt, once: on a win the next level and the star
    // in one "players.txt" write and the life back; always the achievements,
    // the rating counter, "settings.txt" and the statistics.
    void BookOutcome();
    void PlayCentreCrossSound(PointF p);
    void LoadPanelStyles();

    Button* m_pauseButton = nullptr;
    Button* m_applyButton = nullptr;
    Button* m_cancelButton = nullptr;
    GoalPanel m_hudGoals;
    GoalPanel m_popupGoals;
    std::vector<ActionEntry> m_actions;
    bool m_playStartSound = false;
    bool m_lifeArmed = false;
    bool m_booked = false;
    bool m_won = false;
    // The pause button was pressed while the board could pause.
    bool m_pausePressOk = false;
    int m_levelStarts = 0;
    PointF m_lastPopupPoint {0.0f, 0.0f};
    bool m_reportedGoalOverflow = false;
};

extern GameScene g_gameScene;

// The board's hooks into the scene, installed at start-up: the played level
// (the current player's; tutorial steps and keys) and the HUD points its
// flyers aim at.
void InstallGameSceneHooks();
