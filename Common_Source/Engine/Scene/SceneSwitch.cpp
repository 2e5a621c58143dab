/*
 * Switching runs in two steps. SwitchTo enters at once only when no scene is current; otherwise it
 * records g_pendingScene. ApplySceneSwitch, called until it completes, asks the current scene to
 * deactivate and finishes only once that scene is Inactive.
 */
#include "Scene/BaseScene.h"

BaseScene* g_currentScene = nullptr;
BaseScene* g_pendingScene = nullptr;

void BaseScene::SwitchTo()
{
    if (!g_currentScene) {
        g_currentScene = this;
        Enter();
        return;
    }
    if (g_currentScene == this)
        return;
    g_pendingScene = this;
}

bool BaseScene::ReturnToParent()
{
    if (m_parent)
        m_parent->SwitchTo();
    return true;
}

void ApplySceneSwitch()
{
    if (!g_pendingScene)
        return;
    BaseScene* current = g_currentScene;
    bool back = false;
    if (current) {
        if (current->GetState() == SceneState::Active)
            current->SetRequestedState(SceneState::Deactivate);
        if (current->GetState() != SceneState::Inactive)
            return;
        // Going back to the parent reactivates it instead of entering it again.
        back = g_pendingScene == current->GetParent();
        if (g_pendingScene->GetParent() == current)
            current->ReleaseControls(); // stays beneath the dialog, keeping its layout and parent
        else
            current->Leave(back);
    }
    BaseScene* next = g_pendingScene;
    g_currentScene = next;
    if (back)
        next->Activate();
    else
        next->Enter();
    g_pendingScene = nullptr;
}
