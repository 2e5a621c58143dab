// The skeletal animations' globals, in one file so that their destruction
// order at program exit is known: the marker below goes first, so instances
// and atlases destroyed after it let go of their page textures without
// touching the texture cache or the renderer, which may be gone by then.
// (In a normal run DeleteAll has emptied both lists long before.)
#include "SpineAnimation/SpineAnimation.h"
#include "SpineAnimation/SpineTextures.h"

#include "Render/Vertex.h"

std::string g_spineFileSuffix;
float g_spineDefaultScale = 1.0f;
std::vector<std::shared_ptr<SpineAtlas>> g_spineAtlases;
std::vector<std::shared_ptr<SpineAnimation>> g_spineAnimations;

std::vector<Vertex> g_spineBatchVertices;
std::vector<std::uint16_t> g_spineBatchIndices;
int g_spineBatchVertexCount = 0;
int g_spineBatchTriangleCount = 0;
GpuTexture* g_spineBatchTexture = nullptr;

namespace {

bool s_tornDown = false;

struct TeardownMarker {
    ~TeardownMarker() { s_tornDown = true; }
};
TeardownMarker s_marker;

} // namespace

bool SpineTexturesTornDown()
{
    return s_tornDown;
}
