/*
 * Defines the global level-end scene, built with the LevelEnd scene id.
 */
#include "LevelEndScene.h"

LevelEndScene g_levelEndScene;

LevelEndScene::LevelEndScene() : BaseScene(SceneId::LevelEnd) { }
