#include "GameSettings.h"

GameSettings g_gameSettings;
