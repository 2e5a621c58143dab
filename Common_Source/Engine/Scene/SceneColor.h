#pragma once
// Scenes draw with the renderer's colour type. Until the renderer's types are
// part of the engine, an identical stand-in keeps the scene code building.
#if __has_include("Render/RenderTypes.h")
#include "Render/RenderTypes.h"
#else
struct ColorF {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};
#endif
