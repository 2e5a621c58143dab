// Drawing of skeletons through the 2D drawing state: region attachments go
// into the shared batch and are drawn together while page and blend mode stay
// the same; meshes are drawn at once as indexed triangles.
#include "SpineAnimation/SpineAnimation.h"

#include "Render/GpuTexture.h"
#include "Render/RenderState.h"
#include "Render/Vertex.h"

#include "Spine/Spine.h"

#include <algorithm>

namespace {

int SlotBlendMode(const spSlot& slot)
{
    // Any other mode is drawn with normal blending.
    switch (slot.data->blendMode) {
    case SP_BLEND_MODE_ADDITIVE:
        return kBlendAdditive;
    case SP_BLEND_MODE_MULTIPLY:
        return kBlendMultiply;
    default:
        return kBlendNormal;
    }
}

GpuTexture* RegionTexture(void* atlasRegion)
{
    // Either pointer may be null; the region is then drawn with no texture bound.
    const auto* region = static_cast<const spAtlasRegion*>(atlasRegion);
    if (!region || !region->page)
        return nullptr;
    // The page texture hook stores the page's texture as a GpuTexture.
    return static_cast<GpuTexture*>(region->page->rendererObject);
}

// Grows the shared arrays (zero-filled) to hold at least n entries.
void Reserve(size_t vertices, size_t indices)
{
    // The arrays only grow. Writes go directly by index, so their size must already cover the
    // counts used.
    if (g_spineBatchVertices.size() < vertices)
        g_spineBatchVertices.resize(vertices);
    if (g_spineBatchIndices.size() < indices)
        g_spineBatchIndices.resize(indices);
}

} // namespace

void SpineAnimation::FlushBatch(int blendMode, GpuTexture* texture, bool indexed)
{
    // The blend mode is set and restored even when nothing is pending.
    g_renderState.SetBlendMode(blendMode);
    if (g_spineBatchVertexCount > 0) {
        g_renderState.BindTexture(texture);
        if (indexed)
            g_renderState.DrawIndexedBatch(g_spineBatchVertices.data(), g_spineBatchIndices.data(),
                                           g_spineBatchVertexCount, g_spineBatchTriangleCount);
        else
            g_renderState.DrawTriangles(g_spineBatchVertices.data(), g_spineBatchVertexCount);
        // After a draw the batch starts empty, with no page.
        g_spineBatchVertexCount = 0;
        g_spineBatchTriangleCount = 0;
        g_spineBatchTexture = nullptr;
    }
    g_renderState.RestoreBlendMode();
}

int SpineAnimation::Draw(bool keepBatch, const ColorF& tint)
{
    if (!m_skeleton)
        return 0;
    const spSkeleton& skeleton = *m_skeleton;
    const size_t slotCount = skeleton.slots.size();
    // Without keepBatch, regions that an earlier keepBatch call left pending would be overwritten,
    // so they are drawn first.
    if (!keepBatch && g_spineBatchVertexCount > 0) {
        // Regions another skeleton left batched are drawn first, with their
        // page, rather than dropped.
        FlushBatch(kBlendNormal, g_spineBatchTexture, false);
    }
    // This leaves room for every slot being a region, after whatever is pending. For example, 20
    // slots with 12 pending vertices need 132 entries.
    Reserve(slotCount * 6 + static_cast<size_t>(g_spineBatchVertexCount),
            slotCount * 6 + static_cast<size_t>(g_spineBatchVertexCount));

    // With keepBatch, regions continue the batch already pending, on its page.
    GpuTexture* batchTexture = keepBatch ? g_spineBatchTexture : nullptr;
    bool batchTextureSet = false;
    int batchBlend = kBlendNormal;
    Renderer* renderer = g_renderState.GetRenderer();

    for (const spSlot& slot : skeleton.slots) {
        const spAttachment* attachment = slot.attachment;
        if (!attachment)
            continue;
        const int blend = SlotBlendMode(slot);
        if (attachment->type == SP_ATTACHMENT_REGION) {
            const auto& region = static_cast<const spRegionAttachment&>(*attachment);
            if (!region.rendererObject)
                continue; // no atlas region: nothing to show
            GpuTexture* texture = RegionTexture(region.rendererObject);
            if (!keepBatch) {
                // A change of page or blend mode closes the current batch. With keepBatch there is
                // no such flush, because the caller must keep to one page and mode.
                if (batchTextureSet && (texture != batchTexture || blend != batchBlend) && g_spineBatchVertexCount > 0)
                    FlushBatch(batchBlend, batchTexture, false);
                batchTextureSet = true;
            }
            // The page and blend mode are taken even when the region is transparent, so a hidden
            // region can still split the batch.
            batchTexture = texture;
            batchBlend = blend;
            // Alpha multiplies the tint, skeleton, slot, attachment and instance values; at zero
            // no vertices are emitted.
            const float a = tint.a * skeleton.a * slot.a * region.a * alpha;
            if (a > 0.0f) {
                std::uint8_t color[4];
                renderer->ColorToBytes(color, tint.r * skeleton.r * slot.r * region.r,
                                       tint.g * skeleton.g * slot.g * region.g,
                                       tint.b * skeleton.b * slot.b * region.b, a);
                BuildRegionVertices(x, y, &g_spineBatchVertices[static_cast<size_t>(g_spineBatchVertexCount)], slot,
                                    region, true, color);
                g_spineBatchVertexCount += 6;
                g_spineBatchTriangleCount += 2;
                if (keepBatch)
                    g_spineBatchTexture = texture;
            }
        } else if (attachment->type == SP_ATTACHMENT_MESH || attachment->type == SP_ATTACHMENT_LINKED_MESH) {
            const auto& mesh = static_cast<const spMeshAttachment&>(*attachment);
            // Whatever is pending goes first, with the page it was batched on.
            FlushBatch(keepBatch ? kBlendNormal : batchBlend, keepBatch ? g_spineBatchTexture : batchTexture, false);
            // The uvs hold one pair per mesh vertex.
            const size_t vertexCount = mesh.uvs.size() / 2;
            if (vertexCount == 0 || mesh.triangles.empty())
                continue;
            // This grows the arrays to the mesh's size, which can exceed the slot-based reserve.
            Reserve(vertexCount, mesh.triangles.size());
            std::uint8_t color[4];
            renderer->ColorToBytes(color, tint.r * skeleton.r * slot.r * mesh.r, tint.g * skeleton.g * slot.g * mesh.g,
                                   tint.b * skeleton.b * slot.b * mesh.b,
                                   tint.a * skeleton.a * slot.a * mesh.a * alpha);
            BuildMeshVertices(x, y, g_spineBatchVertices.data(), g_spineBatchIndices.data(), slot, mesh, color);
            g_spineBatchVertexCount = static_cast<int>(vertexCount);
            g_spineBatchTriangleCount = static_cast<int>(mesh.triangles.size() / 3);
            g_renderState.SetBlendMode(blend);
            g_renderState.BindTexture(RegionTexture(mesh.rendererObject));
            g_renderState.DrawIndexedBatch(g_spineBatchVertices.data(), g_spineBatchIndices.data(),
                                           g_spineBatchVertexCount, g_spineBatchTriangleCount);
            g_spineBatchVertexCount = 0;
            g_spineBatchTriangleCount = 0;
            g_renderState.RestoreBlendMode();
            // Later regions of this skeleton start a new batch.
            Reserve(slotCount * 6, slotCount * 6);
        }
        // Bounding boxes and paths are not drawn.
    }
    // With keepBatch the regions stay pending, with g_spineBatchTexture as their page, for the
    // caller to flush.
    if (keepBatch)
        return kBlendNormal;
    if (g_spineBatchVertexCount > 0)
        FlushBatch(batchBlend, batchTexture, false);
    // This returns the mode of the last region seen, or normal when there was none.
    return batchBlend;
}

void SpineAnimation::BuildRegionVertices(float px, float py, Vertex* out, const spSlot& slot,
                                         const spRegionAttachment& region, bool withUv, const std::uint8_t color[4])
{
    const spBone& bone = *slot.bone;
    float corners[8];
    // offset holds the four corners as x,y pairs in attachment space. Each corner goes through the
    // bone's 2x2 matrix and world position.
    for (int i = 0; i < 8; i += 2) {
        const float ox = region.offset[i];
        const float oy = region.offset[i + 1];
        // Skeleton space has y up; the screen has y down.
        corners[i] = px + bone.a * ox + bone.b * oy + bone.worldX;
        // For an identity bone at world (10, 20), offset (5, 3) and (px, py) = (100, 200), this
        // gives x = 115 and y = 177.
        corners[i + 1] = py - bone.worldY - (bone.c * ox + bone.d * oy);
    }
    // The default uvs span the whole texture, with corner 1 at (0, 0) and corner 3 at (1, 1).
    static const float kDefaultUvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    const float* uvs = withUv ? region.uvs : kDefaultUvs;
    // The quad becomes two triangles, 0-1-2 and 2-3-0.
    static const int kOrder[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) {
        const int c = kOrder[i];
        Vertex& v = out[i];
        v.x = corners[c * 2];
        v.y = corners[c * 2 + 1];
        v.z = 0.0f;
        v.r = color[0];
        v.g = color[1];
        v.b = color[2];
        v.a = color[3];
        v.u = uvs[c * 2];
        v.v = uvs[c * 2 + 1];
    }
}

void SpineAnimation::BuildMeshVertices(float px, float py, Vertex* outVertices, std::uint16_t* outIndices,
                                       const spSlot& slot, const spMeshAttachment& mesh,
                                       const std::uint8_t color[4]) const
{
    const spSkeleton& skeleton = *m_skeleton;
    const size_t vertexCount = mesh.uvs.size() / 2;
    const std::vector<float>& deform = slot.attachmentVertices;
    auto setVertex = [&](size_t i, float vx, float vy) {
        Vertex& v = outVertices[i];
        v.x = vx;
        v.y = vy;
        v.z = 0.0f;
        v.r = color[0];
        v.g = color[1];
        v.b = color[2];
        v.a = color[3];
        v.u = mesh.uvs[i * 2];
        v.v = mesh.uvs[i * 2 + 1];
    };
    if (!mesh.IsWeighted()) {
        const spBone& bone = *slot.bone;
        // The slot's deform is used only when it has exactly the mesh's world-vertex length;
        // otherwise the setup vertices are used.
        const std::vector<float>& source =
            deform.size() == static_cast<size_t>(mesh.worldVerticesLength) ? deform : mesh.vertices;
        // The loop also stops when the source runs out of pairs.
        for (size_t i = 0; i < vertexCount && i * 2 + 1 < source.size(); ++i) {
            const float vx = source[i * 2];
            const float vy = source[i * 2 + 1];
            setVertex(i, px + skeleton.x + bone.worldX + bone.a * vx + bone.b * vy,
                      py - (skeleton.y + bone.worldY) - (bone.c * vx + bone.d * vy));
        }
    } else {
        // Deform in weighted meshes holds one x,y offset per bone influence, counted by f.
        const bool useDeform = deform.size() == static_cast<size_t>(mesh.DeformLength());
        size_t b = 0;
        size_t f = 0;
        // Per vertex, bones holds a count n, then n bone indices. vertices holds one x, y, weight
        // triple per influence, so b and f advance in step.
        for (size_t i = 0; i < vertexCount && b < mesh.bones.size(); ++i) {
            float sx = px + skeleton.x;
            float sy = py - skeleton.y;
            const int n = mesh.bones[b++];
            for (int k = 0; k < n; ++k, ++b, ++f) {
                const spBone& bone = skeleton.bones[static_cast<size_t>(mesh.bones[b])];
                float vx = mesh.vertices[f * 3];
                float vy = mesh.vertices[f * 3 + 1];
                const float w = mesh.vertices[f * 3 + 2];
                if (useDeform) {
                    vx += deform[f * 2];
                    vy += deform[f * 2 + 1];
                }
                // The vertex is the weighted sum of the positions each bone gives it. Weights of
                // 0.25 and 0.75 take a quarter and three quarters of each bone's result.
                sx += (bone.a * vx + bone.b * vy + bone.worldX) * w;
                sy -= (bone.c * vx + bone.d * vy + bone.worldY) * w;
            }
            setVertex(i, sx, sy);
        }
    }
    // The mesh's triangle indices are copied as they are, so they index the vertices written above
    // from 0.
    std::copy(mesh.triangles.begin(), mesh.triangles.end(), outIndices);
}

bool SpineAnimation::GetSlotQuad(float px, float py, Vertex out[6], const std::string& slotName, int* blendMode,
                                 std::string* attachmentName) const
{
    const spSlot* slot = FindSlot(slotName);
    // Meshes and other attachment types give no quad.
    if (!slot || !slot->attachment || slot->attachment->type != SP_ATTACHMENT_REGION)
        return false;
    const auto& region = static_cast<const spRegionAttachment&>(*slot->attachment);
    if (blendMode)
        *blendMode = SlotBlendMode(*slot);
    if (attachmentName)
        *attachmentName = region.name;
    std::uint8_t white[4];
    g_renderState.GetRenderer()->ColorToBytes(white, 1.0f, 1.0f, 1.0f, 1.0f);
    // No uvs are passed, so the quad carries the default uvs over the full texture.
    BuildRegionVertices(px, py, out, *slot, region, false, white);
    return true;
}

bool SpineAnimation::GetSlotRect(RectF& out, const std::string& slotName, const PointF& position) const
{
    Vertex quad[6];
    if (!GetSlotQuad(position.x, position.y, quad, slotName, nullptr, nullptr))
        return false;
    // Quad entries 1 and 4 are corners 1 and 3 under the 0-1-2-2-3-0 order, which are opposite
    // corners of the region.
    out.x0 = quad[1].x;
    out.y0 = quad[1].y;
    out.x1 = quad[4].x;
    out.y1 = quad[4].y;
    return true;
}
