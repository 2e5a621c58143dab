#include "LevelTutorials.h"

LevelTutorials g_levelTutorials;
