#pragma once
#include <cstddef>
#include <cstdint>

// The vertex of every draw call, handed to OpenGL as interleaved client-side
// arrays with a stride of 24 bytes. The colour reaches the shader as 0..255.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(Vertex) == 24, "the renderer passes a 24-byte stride");
static_assert(offsetof(Vertex, r) == 12 && offsetof(Vertex, u) == 16, "attribute offsets");
