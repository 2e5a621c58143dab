#include "AutoTestScenes.h"

#include "App/Application.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "Font/Font.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "loading/LoadingScene.h"
#include "Render/RenderState.h"
#include "match3/selfplay/AutoTests.h"
#include "match3/media/BoardResources.h"
#include "match3/levels/LevelRules.h"
#include "match3/levels/LevelTutorials.h"
#include "match3/field/Match3Field.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <algorithm>

StartAutoTestScene g_startAutoTestScene;
RunAutoTestScene g_runAutoTestScene;

namespace {

std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// The player's records as the test mode found them. The board credits
// diamonds, charges and statistics as it plays (a diamond may still land
// after its run), so every run's end puts them back.
GameSettings s_keptSettings;
GameStatistics s_keptStatistics;

} // namespace

// ---- StartAutoTestScene

AutoTest* StartAutoTestScene::ChooseTest()
{
    AutoTest* test = CurrentAutoTest();
    if (test)
        test->SaveResults(false);
    // A finished test (or every test once stopped) goes out in full, and the
    // next one is taken; one without runs is skipped with its empty file.
    while (test && (test->runsDone >= test->runs || g_autoTestForceStop)) {
        test->SaveResults(true);
        ++g_autoTestIndex;
        test = g_autoTestForceStop ? nullptr : CurrentAutoTest();
    }
    return test;
}

void StartAutoTestScene::Enter()
{
    Activate();
    // From here on the runs play on the player's records: nothing of theirs
    // is written until the program ends.
    if (!g_playerSavesHeld) {
        g_playerSavesHeld = true;
        m_missingLevels.clear();
        s_keptSettings = g_gameSettings;
        s_keptStatistics = g_gameStatistics;
    }
    m_levelRead = false;
    m_loaderGiven = false;
    for (AutoTest* test = ChooseTest(); test; test = ChooseTest()) {
        const std::string fileName = GetLevelFileName(test->level);
        if (g_levelRules.Load(fileName)) {
            ReloadLevelTextures(); // as a normal level start
            m_levelRead = true;
            return;
        }
        // Playing on would repeat the previous level (or no level at all).
        if (m_missingLevels.insert(fileName).second)
            Report(Severity::Error, "AutoTest",
                   "AutoTest: test %d: \"%s\" does not load; the test is skipped without a result file, as is "
                   "every later test of it\n",
                   g_autoTestIndex + 1, fileName.c_str());
        test->runsDone = std::max(test->runsDone, test->runs);
        test->levelMissing = true;
    }
    // No test left, or the player stopped them: the frame loop ends.
    g_quitRequested = true;
}

void StartAutoTestScene::Update()
{
    BaseScene::Update();
    if (!m_levelRead || m_loaderGiven)
        return;
    m_loaderGiven = true;
    StartLevelLoading();
    g_loadingScene.SwitchTo();
}

// A stop between runs: the rows played so far go out before the exit.
void StartAutoTestScene::OnQuit() { SaveStoppedAutoTests(); }

// ---- RunAutoTestScene

RunAutoTestScene::RunAutoTestScene() : GameScene(SceneId::RunAutoTest) { }

void RunAutoTestScene::Enter()
{
    hudShown = false;
    GameScene::Enter();
    DisarmLife();
    const AutoTest* test = CurrentAutoTest();
    if (Match3Field* field = CurrentMatch3Field())
        field->Finder().goodHintsPctg = test ? test->goodHintsPctg : 0;
    g_levelTutorials.Clear();
    g_levelRules.addEndLevelBonus = test && test->addEndLevelBonus;
    // Active at once: no opening transition.
    m_requestedState = SceneState::Active;
    SetState(SceneState::Active);
    m_slideTimer = 0.0f;
    m_fadeTimer = 0.0f;
}

void RunAutoTestScene::Update()
{
    // A requested close completes at once.
    if (m_requestedState == SceneState::Deactivate)
        m_requestedState = SceneState::Inactive;
    UpdateGame();
    if (g_currentField && !g_currentField->IsRunning() && g_pendingScene != &g_startAutoTestScene)
        g_startAutoTestScene.SwitchTo();
}

void RunAutoTestScene::Leave(bool back)
{
    BaseScene::Leave(back);
    m_state = SceneState::Inactive;
    m_slideTimer = 0.0f;
    GUIRegistry::DeleteSceneElements(this);
    ForgetButtons();
    if (AutoTest* test = CurrentAutoTest()) {
        test->AddResultRow();
        ++test->runsDone;
    }
    g_gameSettings = s_keptSettings;
    g_gameStatistics = s_keptStatistics;
}

void RunAutoTestScene::RenderUnderlay(const ColorF&)
{
    // The board is drawn only with the drawing on (off while testing).
    if (hudShown && g_currentField)
        g_currentField->Render();
}

std::u16string RunAutoTestScene::StatusText() const
{
    const AutoTest* test = CurrentAutoTest();
    const long long movesLeft =
        std::max(0LL, static_cast<long long>(g_levelRules.fullMoves) - static_cast<long long>(g_levelRules.movesMade));
    std::string text = "Test " + std::to_string(g_autoTestIndex + 1) + "/" + std::to_string(g_autoTests.size()) +
                       " Run " + std::to_string((test ? test->runsDone : 0) + 1) + "/" +
                       std::to_string(test ? test->runs : 0) + " Moves Left " + std::to_string(movesLeft) +
                       " Goal " + std::to_string(int(g_levelRules.GetProgress() * 100.0f)) + "% ";
    if (g_autoTestForceStop)
        text += "Force stop";
    return Wide(text);
}

std::u16string RunAutoTestScene::HintsText() const
{
    const Match3Field* field = CurrentMatch3Field();
    return Wide("Hints num: " + std::to_string(field ? field->Finder().moves.size() : 0));
}

void RunAutoTestScene::Render(const ColorF& tint)
{
    GameScene::Render(tint);
    Font::SetDefaultStyle(ColorF {1, 1, 1, 1}, ColorF {1, 1, 1, 1}, 0.0f); // white, no outline
    Font* font = Font::Current();
    if (!font || !(font->lineHeight > 0.0f))
        return;
    const float s = 0.4f * g_tileSize / font->lineHeight;
    const BaseField* field = g_currentField.get();
    const PointF under = field ? PointF {(field->left + field->right) / 2, field->bottom - 2} : PointF {0, 0};
    Font::DrawText(font, s, StatusText(), under, s, true, true, false);
    Font::DrawText(font, s, HintsText(), {g_renderState.GetScreenWidth() / 2, 0}, s, true, false, false);
}

void RunAutoTestScene::MouseUp(float x, float y)
{
    // Only the pause button reacts: it toggles the stop after this run.
    if (GUIElement* released = GUIRegistry::MouseUp(x, y); released && released == PauseButton())
        g_autoTestForceStop = !g_autoTestForceStop;
}

// A stop in the middle of a run: that run has no row; those before it go out.
void RunAutoTestScene::OnQuit()
{
    GameScene::OnQuit();
    SaveStoppedAutoTests();
}
