#pragma once
// The two globals nearly every subsystem reads: the frame's time step and the
// board's size unit. The application sets both.

// Milliseconds of the current frame (1..66): the time step of every subsystem.
extern float g_frameTime;
// Size in pixels of one board cell, computed from the screen size.
extern float g_tileSize;
