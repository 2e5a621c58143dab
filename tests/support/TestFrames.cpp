/*
 * Runs one update-half frame in the game's order: the pending switch first, so a newly current
 * scene updates in the same frame, then uploads, GUI, skeletons and effects. LeaveScenes clears
 * the scene globals and the GUI between tests.
 */
#include "TestFrames.h"

#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "GUI/GUIRegistry.h"
#include "Scene/BaseScene.h"
#include "Services/EngineServices.h"
#include "SpineAnimation/SpineAnimation.h"

namespace testing_support {

void StepFrame(float ms)
{
    g_frameTime = ms;
    ApplySceneSwitch();
    if (g_currentScene)
        g_currentScene->Update();
    services::UploadPrefetchedTextures();
    GUIRegistry::Update();
    SpineAnimation::UpdateAll();
    g_fxHost.Update();
}

void LeaveScenes()
{
    if (g_currentScene)
        g_currentScene->Leave(false);
    g_currentScene = nullptr;
    g_pendingScene = nullptr;
    GUIRegistry::DeleteAll();
}

} // namespace testing_support
