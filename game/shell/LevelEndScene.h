#pragma once
// The level-end dialog, requested by the in-level scene over itself once the
// board stops. The in-level scene has booked the attempt by then (progress,
// star, life, saves): this dialog only shows the outcome and goes back to the
// map. A bare scene until the dialog is built.
#include "Scene/BaseScene.h"

class LevelEndScene : public BaseScene {
public:
    LevelEndScene();
};

extern LevelEndScene g_levelEndScene;
