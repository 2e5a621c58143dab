#pragma once

// Window mode, screen size and the sizes that follow from it.

// Switches the window mode, lets the renderer and the scene pick up the new
// size, and sizes the custom cursor to the tile size. Only while g_appWindow is set.
void ApplyWindowMode(bool fullscreen);

// New screen size: renderer's screen size, g_tileSize, the atlas group (when
// the file system is up) and the current scene's OnResize (when one is current).
void OnScreenResize();

// floor((height / 9, integer division) x 0.9), times 0.8 when height / width
// is above 0.74 (a squarish screen); at most floor(width / 12.6), so that the
// board's 12 columns and its margin fit the width too (portrait screens).
float TileSizeForScreen(int width, int height);

// The custom cursor size for a tile size: half a tile rounded up to 48, 64,
// 96, 128 or 256 pixels.
int CursorSizeForTileSize(float tileSize);
