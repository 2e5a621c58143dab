#pragma once
#include "Scene/BaseScene.h"

// True while the current scene is a dialog opened from this one, or a dialog
// of that dialog: the scene beneath then places no controls of its own.
inline bool IsCoveredByOwnDialog(const BaseScene& scene)
{
    const BaseScene* current = g_currentScene;
    if (!current || current == &scene)
        return false;
    const BaseScene* parent = current->GetParent();
    return parent == &scene || (parent && parent->GetParent() == &scene);
}
