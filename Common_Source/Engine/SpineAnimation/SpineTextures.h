#pragma once
// The skeletal animations' link to the texture cache and the renderer: page
// textures, their release and the screen's shape. Kept apart so that the
// pool and the playback do not depend on them.

// Frees the GL texture of a page's texture (a GpuTexture*) when it is loaded.
void ReleasePageTexture(void* pageTexture);
// True once static destruction has begun: textures and the renderer may be
// gone, so pages let go of their textures without touching them.
bool SpineTexturesTornDown();
// The screen size of the 2D drawing state.
void SpineScreenSize(float& width, float& height);
