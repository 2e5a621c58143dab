/*
 * Runs the pause dialog over the level. PlaceControls creates the play, restart, map, sound and
 * music buttons, all shifted by the dialog's mount offset. MouseUp passes the released element to
 * OnElement, which dispatches by pointer. Restart and map start loading, switch to the loading
 * scene and record the end reason in the level rules.
 */
#include "PauseGameScene.h"

#include "loading/LoadingScene.h"
#include "progress/SettingsFile.h"
#include "menus/SoundSwitches.h"

#include "Files/StringTable.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Services/EngineServices.h"
#include "match3/levels/LevelRules.h"
#include "records/GameSettings.h"

PauseGameScene g_pauseGameScene;

PauseGameScene::PauseGameScene() : BaseScene(SceneId::PauseGame) { m_layoutNames = {"common", "pause"}; }

void PauseGameScene::Leave(bool back)
{
    // The parent is read before the base Leave runs, so the level is still reachable afterwards.
    BaseScene* level = m_parent;
    BaseScene::Leave(back);
    // Going anywhere but back to the level ends the attempt beneath.
    if (!back && level)
        level->Leave(false);
}

void PauseGameScene::ReleaseControls()
{
    DeleteSceneControls();
    // Nulled with the controls deleted, so OnElement cannot match a pointer to a deleted button.
    m_play = m_restart = m_map = nullptr;
    m_sound = m_music = nullptr;
}

void PauseGameScene::PlaceControls()
{
    const PointF o = GetMountOffset();
    SetupButton(ControlId::Play, m_play, "button_play", "button_play_hl", o);
    SetupButton(ControlId::Restart, m_restart, "button_restart", "button_restart_hl", o);
    SetupButton(ControlId::Map, m_map, "button_map", "button_map_hl", o);
    SetupStateButton(ControlId::Sound, m_sound, "rect_button_sound_off", "rect_button_sound_on", o);
    // The switch textures follow the current sound and music settings.
    SetSoundButtonTextures(m_sound);
    SetupStateButton(ControlId::Music, m_music, "rect_button_music_off", "rect_button_music_on", o);
    SetMusicButtonTextures(m_music);
}

void PauseGameScene::Render(const ColorF&)
{
    if (services::IsRendererStarted()) {
        const PointF o = GetMountOffset();
        DrawDialogPanel(o, "pause_header");
    }
    GUIRegistry::Render(this);
}

void PauseGameScene::MouseUp(float x, float y) { OnElement(GUIRegistry::MouseUp(x, y)); }

void PauseGameScene::OnElement(const GUIElement* element)
{
    if (!element)
        return;
    // Only the dialog's own buttons match; any other element falls through with no effect.
    if (element == m_play) {
        Back();
    } else if (element == m_restart) {
        // The description already read is set up again; the file is not reread.
        StartLevelLoading();
        g_loadingScene.SwitchTo();
        // The end reason is recorded after the loading scene has been switched to.
        g_levelRules.result.endReason = EndReason::Restarted;
    } else if (element == m_map) {
        StartMapLoading();
        g_loadingScene.SwitchTo();
        g_levelRules.result.endReason = EndReason::LeftToMap;
    } else if (element == m_sound) {
        FlipSoundSwitch(*this, m_sound);
    } else if (element == m_music) {
        FlipMusicSwitch(*this, m_music);
    }
}
