/*
 * Storage for the frame time step and the board cell size, both zero until the application sets
 * them.
 */
#include "FrameGlobals.h"

float g_frameTime = 0.0f;
float g_tileSize = 0.0f;
