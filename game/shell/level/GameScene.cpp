/*
 * Drives one attempt at a level through the global board and level rules. Enter resets the
 * per-attempt flags and switches the gameplay track, and Update runs UpdateGame each frame; once
 * the board stops and no scene switch is pending, Update books the outcome and opens the level-end
 * dialog over this scene. Pointer input goes first to the GUI registry, a pressed button is
 * checked against the board and the current tutorial step, and then the board gets the event. The
 * life is taken at most once per Enter, and the outcome is booked at most once, whether the board
 * ends the level or Leave ends it.
 */
#include "GameScene.h"

#include "progress/Achievements.h"
#include "AutoTestScenes.h"
#include "Core/FrameGlobals.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "LevelEndScene.h"
#include "progress/LevelPacks.h"
#include "progress/LivesRefill.h"
#include "loading/LoadingScene.h"
#include "PauseGameScene.h"
#include "progress/Players.h"
#include "menus/ResourceIndicators.h"
#include "progress/SettingsFile.h"
#include "Render/RenderState.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Sound/SoundFiles.h"
#include "Sound/SoundManager.h"
#include "progress/StatisticsFile.h"
#include "match3/selfplay/AutoTests.h"
#include "match3/field/BaseField.h"
#include "match3/media/GameEffects.h"
#include "match3/media/HudTargets.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "match3/field/Match3Field.h"
#include "records/Counters.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"

#include <algorithm>

GameScene g_gameScene;

namespace {

// A null board counts as not targeting, so the button code can pass CurrentMatch3Field() straight
// in.
bool IsTargeting(const Match3Field* field)
{
    return field && field->State() == FieldState::ActionTarget;
}

// The board's charge of the action as a share of what it needs.
float ChargeShare(const Match3Field& field, int action)
{
    // A need of 0 or less counts as fully charged, which also keeps the division below from
    // dividing by zero. Example: charge 3 of a needed 4 gives 0.75.
    const int needed = g_levelRules.GetActionChargeNeeded(action);
    if (needed <= 0)
        return 1.0f;
    return float(field.ActionCharge(action)) / float(needed);
}

// The scene whose HUD the flyers aim at: the automatic test's in its mode.
const GameScene& HudScene()
{
    // The hook lambdas call this on every request, so the choice follows g_autoTestEnabled at the
    // moment a flyer asks, not at install time.
    return g_autoTestEnabled ? static_cast<const GameScene&>(g_runAutoTestScene) : g_gameScene;
}

} // namespace

void InstallGameSceneHooks()
{
    SetCurrentLevelHook(&GetCurrentPlayerLevel);
    HudTargetHooks targets;
    // Each target is a lambda that reads the layout at call time, so the points follow screen
    // resizes.
    targets.dropGoal = [] { return HudScene().GetDropGoalIconPos(); };
    targets.objectGoal = [] { return HudScene().GetObjectGoalIconPos(); };
    targets.diamonds = [] { return HudScene().GetDiamondsIndicatorPos(); };
    targets.diamondIcon = [] {
        const RectF r = HudScene().GetDiamondIconRect();
        // RectF is copied field by field into the board's own HudRect type.
        return HudRect {r.x0, r.y0, r.x1, r.y1};
    };
    SetHudTargetHooks(targets);
    // The diamonds flying to the HUD bring in the shared diamonds counter.
    InstallResourceIndicatorHooks();
}

GameScene::GameScene() : GameScene(SceneId::Game) { }

GameScene::GameScene(SceneId id) : BaseScene(id)
{
    m_layoutNames = {"gamescene", "levelgoal", "common"};
}

void GameScene::ForgetButtons()
{
    // Only the pointers are cleared. In Leave, GUIRegistry::DeleteAll deletes the elements just
    // before this call, so no stale button stays referenced.
    m_pauseButton = m_applyButton = m_cancelButton = nullptr;
    m_actions.clear();
}

bool GameScene::IsActionOffered(int action, int levelNumber)
{
    const std::vector<int>& unlock = g_gameConfig.inGameActionUnlockLevel;
    // A negative action, an action past the unlock table or a level below its unlock level is not
    // offered. Example: with unlock {1, 5, 5} on level 6, action 1 is refused because 6 is even,
    // and action 2 is offered, so actions 1 and 2 never show together.
    if (action < 0 || size_t(action) >= unlock.size() || levelNumber < unlock[size_t(action)])
        return false;
    // The signed remainder: level -1 counts as odd.
    if (action == 1)
        return levelNumber % 2 != 0;
    if (action == 2)
        return levelNumber % 2 == 0;
    return true;
}

const char* GameScene::GameplayMusic(int levelStart)
{
    // Start 1 gives g_musicFiles[1], start 2 gives [2], start 3 gives [1] again; index 0 is never
    // picked here.
    return g_musicFiles[levelStart % 2 != 0 ? 1 : 2];
}

void GameScene::Enter()
{
    Activate();
    // Per-attempt flags: armed so that the first move takes a life, unbooked so that the outcome
    // is booked once, and the start sound waits for the first Render.
    m_playStartSound = true;
    m_lifeArmed = true;
    m_booked = false;
    m_won = false;
    m_reportedGoalOverflow = false;
    // A missing mount or tick control leaves a null texture; a missing number control keeps the
    // colours the panel already had.
    LoadPanelStyles();
    // Consecutive levels alternate the two gameplay tracks, the first first.
    ++m_levelStarts;
    // m_levelStarts is never reset in Leave, so it counts starts over the scene's lifetime; the
    // first Enter plays track 1.
    const char* music = GameplayMusic(m_levelStarts);
    g_soundManager.LoadMusic(music);
    g_soundManager.SwitchMusic(g_soundManager.MusicHandle(music), false, 0);
}

void GameScene::LoadPanelStyles()
{
    const GUIControl* mount = FindControl("goal_mount");
    const GUIControl* tick = FindControl("goal_tick");
    m_hudGoals.mountTexture = mount ? mount->texture : nullptr;
    m_hudGoals.tickTexture = tick ? tick->texture : nullptr;
    if (const GUIControl* number = FindControl("rect_goal_num")) {
        m_hudGoals.textColor = number->style.color;
        m_hudGoals.outlineColor = number->style.outlineColor;
        m_hudGoals.outlineOffset = number->style.outlineOffset;
    }
    if (const GUIControl* number = FindControl("rect_lg_goal_num")) {
        m_popupGoals.textColor = number->style.color;
        m_popupGoals.outlineColor = number->style.outlineColor;
        m_popupGoals.outlineOffset = number->style.outlineOffset;
    }
}

void GameScene::Activate()
{
    BaseScene::Activate();
    OnResize();
    // CreateActionButtons and PlaceControls read this flag to reuse the buttons already made;
    // ReleaseControls clears it.
    m_controlsCreated = true;
}

void GameScene::ReleaseControls()
{
    m_controlsCreated = false;
}

void GameScene::Leave(bool)
{
    DestroyTransitionAnimation();
    ReleaseControls();
    m_requestedState = SceneState::Inactive;
    m_parent = nullptr;
    for (const auto& animation : g_spineAnimations)
        if (animation)
            animation->Stop();
    // FinishLevel reads the board's win state through BookOutcome, so it runs before the board is
    // reset.
    FinishLevel();
    if (g_currentField)
        g_currentField->Reset();
    GUIRegistry::DeleteAll();
    ForgetButtons();
}

void GameScene::OnResize()
{
    BaseScene::OnResize();
    if (g_currentField) {
        // The board is centred on the screen centre and laid out again on every resize.
        g_currentField->SetCenter(GetAnchor());
        g_currentField->UpdateLayout();
    }
}

PointF GameScene::GetAnchor()
{
    return {g_renderState.GetScreenWidth() / 2, g_renderState.GetScreenHeight() / 2};
}

float GameScene::GetScale()
{
    const float w = g_renderState.GetScreenWidth();
    const float h = g_renderState.GetScreenHeight();
    // Portrait screens get 1; otherwise height over width, e.g. 1920×1080 gives 0.5625 and a
    // square screen gives 1.
    return h > w ? 1.0f : h / w;
}

void GameScene::OnQuit()
{
    if (g_currentField)
        g_currentField->OnQuit();
}

void GameScene::PlaceControls()
{
    // A dialog over this scene: the buttons stay as they are, except in a
    // resize, which places them for the new screen.
    if (IsUnderOwnDialog() && !m_resizing)
        return;
    // The buttons are made once per level and survive dialogs.
    const bool created = m_controlsCreated;
    // Once a pause button exists, this pass counts as a re-placement, so CreateActionButtons
    // reuses its entries instead of appending duplicates; the saved flag is restored at the end.
    if (m_pauseButton)
        m_controlsCreated = true;
    SetupButton(ControlId::Pause, m_pauseButton, "pause", "pause_hl", GetPauseMountPos());
    // With the HUD hidden (the automatic-test scene), only the pause button is placed.
    if (hudShown) {
        CreateActionButtons();
        CreateApplyCancelButtons();
    }
    m_controlsCreated = created;
}

void GameScene::CreateActionButtons()
{
    const int level = GetCurrentPlayerLevel().number;
    const PointF offset = GetActionsMountPos();
    size_t entry = 0;
    // entry counts only offered actions, so it indexes m_actions in the same order as the first
    // pass. Example: if actions 0 and 2 are offered, entry 0 is action 0 and entry 1 is action 2.
    for (int i = 0; i < kInGameActionCount; ++i) {
        if (!IsActionOffered(i, level))
            continue;
        const std::string normal = "ingame" + std::to_string(i);
        const std::string pressed = normal + "_hl";
        TimePartButton* button = nullptr;
        if (m_controlsCreated && entry < m_actions.size())
            button = m_actions[entry].button; // an existing entry's button, in entry order
        // Control ids run on from Hammer, one per action index.
        SetupTimePartButton(ControlId(int(ControlId::Hammer) + i), button, normal, pressed, offset);
        if (!button)
            continue;
        // Base picture under the charge wipe of the highlighted one.
        if (const GUIControl* base = FindControl(normal))
            button->SetBaseTexture(base->texture);
        if (const GUIControl* lit = FindControl(pressed)) {
            button->SetNormalTexture(lit->texture);
            button->SetPressedTexture(lit->texture);
        }
        // A new entry starts at fill 0, so an action already charged plays its ready effect on the
        // first update.
        if (!m_controlsCreated)
            m_actions.push_back(ActionEntry {i, button, 0.0f});
        ++entry;
    }
}

void GameScene::CreateApplyCancelButtons()
{
    const PointF offset = GetActionsMountPos();
    SetupButton(ControlId::ApplyAction, m_applyButton, "ingame_apply_button", "ingame_apply_button_hl", offset);
    SetupButton(ControlId::CancelAction, m_cancelButton, "ingame_cancel_button", "ingame_cancel_button_hl", offset);
}

void GameScene::Update()
{
    UpdateGame();
    // The pending-scene check keeps the level-end request from being repeated on each frame while
    // the switch is still waiting.
    if (g_currentField && !g_currentField->IsRunning() && !g_pendingScene) {
        // Booked before the dialog opens: closing the game now keeps the
        // star with the advance and the life a win gives back.
        BookOutcome();
        g_levelEndScene.SetParent(this);
        g_levelEndScene.SwitchTo();
    }
}

void GameScene::UpdateGame()
{
    // Read before the rules update, so the move count changing from 0 within this frame is what
    // takes the life.
    const bool noMoveYet = g_levelRules.movesMade == 0;
    g_levelRules.Update();
    if (noMoveYet && g_levelRules.movesMade != 0)
        TakeLife();
    BaseScene::Update();
    Match3Field* field = CurrentMatch3Field();
    const bool targeting = IsTargeting(field);
    // Apply needs both targeting mode and the board's consent; Cancel needs only targeting.
    if (m_applyButton)
        m_applyButton->SetEnabled(targeting && g_currentField->CanApplyInGameAction());
    if (m_cancelButton)
        m_cancelButton->SetEnabled(targeting);
    UpdateActionButtons();
}

void GameScene::UpdateActionButtons()
{
    Match3Field* field = CurrentMatch3Field();
    if (!field || m_actions.empty())
        return;
    const Tutorial* step = g_levelTutorials.Current();
    for (ActionEntry& entry : m_actions) {
        entry.button->SetEnabled(!IsTargeting(field));
        float d = 0.0f;
        // A tutorial step that charges this action shows it as full whatever the board's charge
        // is.
        if (step && step->ChargesAction(entry.action))
            d = 1.0f;
        else
            d = std::clamp(ChargeShare(*field, entry.action), 0.0f, 1.0f);
        entry.button->SetFraction(d);
        // fill holds last frame's value, so the effect and sound play only on the frame the charge
        // first reaches full.
        if (entry.fill < 1.0f && d >= 1.0f) {
            const ButtonLook& look = entry.button->GetCurrentLook();
            // The effect is sized to the button: a 120-wide look on 60-pixel tiles gives 120 / 60
            // × 0.8 = 1.6; a zero tile size gives 1.
            const float scale = g_tileSize > 0.0f ? look.size.x / g_tileSize * 0.8f : 1.0f;
            SpawnActionReadyFX(scale, look.centre);
            g_soundManager.PlaySample("m3_action_ready.ogg");
        }
        entry.fill = d;
    }
}

void GameScene::TakeLife()
{
    if (!m_lifeArmed)
        return;
    m_lifeArmed = false;
    const LevelId level = GetCurrentPlayerLevel();
    if (LevelPack* pack = FindLevelPackOfLevel(level.number))
        pack->CountTry(level);
    ::TakeLife();
}

void GameScene::BookOutcome()
{
    if (m_booked)
        return;
    m_booked = true;
    m_won = g_currentField && g_currentField->IsWon();
    if (m_won) {
        AdvanceCurrentPlayerLevel();
        AddCurrentPlayerStars(1);
        SavePlayers();
        GiveLifeBack();
    }
    UpdateAchievements();
    // A negative rating counter is left as it is.
    if (g_gameSettings.rateCount >= 0)
        AddSaturating(g_gameSettings.rateCount, 1);
    SaveSettings();
    SaveStatistics();
}

void GameScene::FinishLevel()
{
    // An attempt left from the pause dialog is booked here.
    BookOutcome();
    // Only a win starts loading the map.
    if (m_won)
        StartMapLoading();
}

void GameScene::FilterButtonPress(Button* button)
{
    if (!button)
        return;
    // Without a board, or while the board cannot pause, every press is cancelled; otherwise the
    // current tutorial step decides for each kind of button.
    bool cancel = !g_currentField || !g_currentField->CanPause();
    if (!cancel) {
        if (const Tutorial* step = g_levelTutorials.Current()) {
            if (button == m_pauseButton)
                cancel = step->LocksPause();
            else if (button == m_applyButton)
                cancel = step->LocksApply();
            else if (button == m_cancelButton)
                cancel = step->LocksCancel();
            else
                for (const ActionEntry& entry : m_actions)
                    if (entry.button == button)
                        cancel = step->LocksAction(entry.action);
        }
    }
    if (cancel)
        button->ClearPressedFlags();
}

GUIElement* GameScene::MouseDown(float x, float y)
{
    GUIElement* taken = GUIRegistry::MouseDown(x, y);
    if (auto* button = dynamic_cast<Button*>(taken))
        FilterButtonPress(button);
    // The board gets the press even when a button took it.
    if (g_currentField)
        g_currentField->MouseDown(x, y);
    return taken;
}

void GameScene::MouseMove(float x, float y)
{
    GUIRegistry::MouseMove(x, y);
    if (g_currentField)
        g_currentField->MouseMove(x, y);
}

void GameScene::MouseUp(float x, float y)
{
    GUIElement* taken = GUIRegistry::MouseUp(x, y);
    if (taken && taken == m_pauseButton) {
        // A click that completes after the board stopped would cover the
        // finished level and override the level-end request.
        if (g_currentField && g_currentField->CanPause() && !g_pendingScene)
            Back();
    } else if (taken && taken == m_applyButton) {
        if (g_currentField && g_currentField->CanApplyInGameAction()) {
            // Applying an action also counts as the attempt's first move for the life.
            g_currentField->ApplyInGameAction();
            TakeLife();
        }
    } else if (taken && taken == m_cancelButton) {
        if (g_currentField)
            g_currentField->CancelInGameAction();
    } else if (taken) {
        for (const ActionEntry& entry : m_actions)
            if (entry.button == taken)
                UseAction(entry.action);
    }
    // The board gets the release after the button handling.
    if (g_currentField)
        g_currentField->MouseUp(x, y);
}

void GameScene::MouseCancel()
{
    if (g_currentField)
        g_currentField->MouseCancel();
}

bool GameScene::Back()
{
    // Back always opens the pause dialog and reports the key as handled; only the pause-button
    // path checks CanPause.
    g_pauseGameScene.SetParent(this);
    g_pauseGameScene.SwitchTo();
    return true;
}

void GameScene::KeyDown(int virtualKey)
{
    if (g_currentField)
        g_currentField->KeyDown(virtualKey);
}

void GameScene::UseAction(int action)
{
    Match3Field* field = CurrentMatch3Field();
    const Tutorial* step = g_levelTutorials.Current();
    // A click is ignored unless the action is charged or the current tutorial step charges it.
    const bool charged = field && ChargeShare(*field, action) >= 1.0f;
    if (charged || (step && step->ChargesAction(action)))
        g_currentField->SelectInGameAction(action);
}

void GameScene::RenderUnderlay(const ColorF&)
{
    // The board is drawn here, under the HUD that Render draws.
    if (g_currentField)
        g_currentField->Render();
}
