/*
 * Geometry and texture mapping for attachments, plus the loader that builds them from an atlas.
 * createAttachment looks a path up in the atlas and copies the region's page coordinates, rotation
 * and stripped-whitespace data into region and mesh attachments. From those,
 * spRegionAttachment_updateOffset and spRegionAttachment_setUVs fill a region's four bone-space
 * corners and texture coordinates. spMeshAttachment_updateUVs maps a mesh's image-relative UVs
 * into the page. The computeWorldVertices functions carry bone-space points into skeleton space
 * through bone matrices, with weighted vertices blending several bones.
 */
#include "Attachment.h"

#include "Atlas.h"
#include "Skeleton.h"

#include <algorithm>
#include <cmath>

namespace {
// Degrees-to-radians factor for the attachment's rotation.
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
} // namespace

// Places the box of kept pixels inside the attachment's centred box, scaled so the original image
// spans width x height, then rotates and moves it. Width 100, height 50, scale 1, original 200 x
// 100, region 150 x 60, offset 10, 20: region scale 0.5, x0 = -50 + 5 = -45, y0 = -25 + 10 = -15,
// x1 = 30, y1 = 15.
void spRegionAttachment_updateOffset(spRegionAttachment* self)
{
    // Without a region (or with one that was not stripped) the picture fills
    // the attachment's box.
    const float originalW = self->regionOriginalWidth > 0.0f ? self->regionOriginalWidth : self->width;
    const float originalH = self->regionOriginalHeight > 0.0f ? self->regionOriginalHeight : self->height;
    const float regionW = self->regionOriginalWidth > 0.0f ? self->regionWidth : self->width;
    const float regionH = self->regionOriginalHeight > 0.0f ? self->regionHeight : self->height;
    // A zero original size keeps the plain scale instead of dividing by zero.
    const float regionScaleX = originalW != 0.0f ? self->width / originalW * self->scaleX : self->scaleX;
    const float regionScaleY = originalH != 0.0f ? self->height / originalH * self->scaleY : self->scaleY;
    const float x0 = -self->width / 2.0f * self->scaleX + self->regionOffsetX * regionScaleX;
    const float y0 = -self->height / 2.0f * self->scaleY + self->regionOffsetY * regionScaleY;
    const float x1 = x0 + regionW * regionScaleX;
    const float y1 = y0 + regionH * regionScaleY;
    const float radians = self->rotation * kDegRad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Order matches SP_VERTEX_*: bottom-left, upper-left, upper-right, bottom-right, with y up.
    const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (int i = 0; i < 4; ++i) {
        const float px = corners[i][0];
        const float py = corners[i][1];
        // 2D rotation by the attachment's angle, then translation by its position in the bone.
        self->offset[i * 2] = px * cosine - py * sine + self->x;
        self->offset[i * 2 + 1] = px * sine + py * cosine + self->y;
    }
}

void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate)
{
    float* uv = self->uvs;
    if (rotate) {
        // Stored turned counter-clockwise: the picture's left edge is the
        // page area's bottom edge.
        uv[SP_VERTEX_X1] = u2;
        uv[SP_VERTEX_Y1] = v2; // bottom-left
        uv[SP_VERTEX_X2] = u;
        uv[SP_VERTEX_Y2] = v2; // upper-left
        uv[SP_VERTEX_X3] = u;
        uv[SP_VERTEX_Y3] = v; // upper-right
        uv[SP_VERTEX_X4] = u2;
        uv[SP_VERTEX_Y4] = v; // bottom-right
    } else {
        // Bottom corners take v2 because v grows downwards in the page while corner y grows
        // upwards.
        uv[SP_VERTEX_X1] = u;
        uv[SP_VERTEX_Y1] = v2;
        uv[SP_VERTEX_X2] = u;
        uv[SP_VERTEX_Y2] = v;
        uv[SP_VERTEX_X3] = u2;
        uv[SP_VERTEX_Y3] = v;
        uv[SP_VERTEX_X4] = u2;
        uv[SP_VERTEX_Y4] = v2;
    }
}

// Applies the bone's world transform (matrix a, b, c, d plus world position) to each of the four
// offsets; worldVertices must hold 8 floats.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone, float* worldVertices)
{
    for (int i = 0; i < 8; i += 2) {
        const float ox = self->offset[i];
        const float oy = self->offset[i + 1];
        worldVertices[i] = ox * bone->a + oy * bone->b + bone->worldX;
        worldVertices[i + 1] = ox * bone->c + oy * bone->d + bone->worldY;
    }
}

void spVertexAttachment_computeWorldVertices(const spVertexAttachment* self, const spSlot* slot, int start, int count,
                                             float* worldVertices)
{
    const spSkeleton* skeleton = slot->bone->skeleton;
    const std::vector<float>& deform = slot->attachmentVertices;
    // A deform array is used only when its length fits this attachment exactly; an empty or
    // mismatched one falls back to the setup vertices.
    const bool useDeform = static_cast<int>(deform.size()) == self->DeformLength() && !deform.empty();
    if (!self->IsWeighted()) {
        const std::vector<float>& v = useDeform ? deform : self->vertices;
        const spBone* bone = slot->bone;
        // Output always starts at worldVertices[0], and reading stops at the end of the vertex
        // array even if count asks for more.
        const int end = std::min(start + count, static_cast<int>(v.size()));
        for (int i = start, w = 0; i + 1 < end; i += 2, w += 2) {
            worldVertices[w] = v[i] * bone->a + v[i + 1] * bone->b + bone->worldX;
            worldVertices[w + 1] = v[i] * bone->c + v[i + 1] * bone->d + bone->worldY;
        }
        return;
    }
    // Skip the influences of the vertices before `start`.
    size_t b = 0;
    size_t f = 0;
    for (int i = 0; i < start; i += 2) {
        const int n = self->bones[b];
        b += static_cast<size_t>(n) + 1;
        f += static_cast<size_t>(n);
    }
    const size_t boneCount = skeleton->bones.size();
    for (int w = 0; w < count && b < self->bones.size(); w += 2) {
        float wx = 0.0f;
        float wy = 0.0f;
        const int n = self->bones[b++];
        for (int k = 0; k < n; ++k, ++b, ++f) {
            const size_t boneIndex = static_cast<size_t>(self->bones[b]);
            // An influence naming a bone the skeleton lacks is skipped, so its weight drops out of
            // the sum.
            if (boneIndex >= boneCount)
                continue;
            const spBone& bone = skeleton->bones[boneIndex];
            float vx = self->vertices[f * 3];
            float vy = self->vertices[f * 3 + 1];
            const float weight = self->vertices[f * 3 + 2];
            if (useDeform) {
                // Weighted deform values are offsets added to each influence's bone-space position
                // before it is transformed.
                vx += deform[f * 2];
                vy += deform[f * 2 + 1];
            }
            // Each influence's bone places the point in world space, and the results are summed by
            // weight.
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        worldVertices[w] = wx;
        worldVertices[w + 1] = wy;
    }
}

void spMeshAttachment_updateUVs(spMeshAttachment* self)
{
    // Extent of the region in page texture space; regionUVs in 0..1 are scaled into it.
    const float width = self->regionU2 - self->regionU;
    const float height = self->regionV2 - self->regionV;
    self->uvs.resize(self->regionUVs.size());
    for (size_t i = 0; i + 1 < self->regionUVs.size(); i += 2) {
        const float u = self->regionUVs[i];
        const float v = self->regionUVs[i + 1];
        // Rotation swaps the axes: image v runs along page u and image u along page v inverted, so
        // image (0, 0) lands at (regionU, regionV2).
        if (self->regionRotate) {
            self->uvs[i] = self->regionU + v * width;
            self->uvs[i + 1] = self->regionV + (1.0f - u) * height;
        } else {
            self->uvs[i] = self->regionU + u * width;
            self->uvs[i + 1] = self->regionV + v * height;
        }
    }
}

void spMeshAttachment_setParentMesh(spMeshAttachment* self, spMeshAttachment* parentMesh)
{
    // A null parent only clears the link and leaves the current geometry in place.
    self->parentMesh = parentMesh;
    if (!parentMesh)
        return;
    // The parent's geometry is copied now, so later changes to the parent are not seen; call this
    // once the parent is complete.
    self->bones = parentMesh->bones;
    self->vertices = parentMesh->vertices;
    self->worldVerticesLength = parentMesh->worldVerticesLength;
    self->regionUVs = parentMesh->regionUVs;
    self->triangles = parentMesh->triangles;
    self->hullLength = parentMesh->hullLength;
}

spAttachment* spAtlasAttachmentLoader::createAttachment(spSkin*, spAttachmentType type, const char* name,
                                                        const char* path)
{
    // spAtlas_findRegion returns null for a null atlas or path, and the attachment is then made
    // without a region.
    spAtlasRegion* region = spAtlas_findRegion(atlas, path);
    switch (type) {
    case SP_ATTACHMENT_REGION: {
        auto* attachment = new spRegionAttachment(name);
        if (region) {
            attachment->rendererObject = region;
            // Region attachments get texture coordinates now; meshes keep only the region's
            // bounds, which spMeshAttachment_updateUVs combines with regionUVs.
            spRegionAttachment_setUVs(attachment, region->u, region->v, region->u2, region->v2, region->rotate);
            attachment->regionOffsetX = static_cast<float>(region->offsetX);
            attachment->regionOffsetY = static_cast<float>(region->offsetY);
            attachment->regionWidth = static_cast<float>(region->width);
            attachment->regionHeight = static_cast<float>(region->height);
            attachment->regionOriginalWidth = static_cast<float>(region->originalWidth);
            attachment->regionOriginalHeight = static_cast<float>(region->originalHeight);
        }
        return attachment;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH: {
        // Both mesh kinds share one class; the flag only selects the stored type.
        auto* attachment = new spMeshAttachment(name, type == SP_ATTACHMENT_LINKED_MESH);
        if (region) {
            attachment->rendererObject = region;
            attachment->regionU = region->u;
            attachment->regionV = region->v;
            attachment->regionU2 = region->u2;
            attachment->regionV2 = region->v2;
            attachment->regionRotate = region->rotate;
            attachment->regionOffsetX = static_cast<float>(region->offsetX);
            attachment->regionOffsetY = static_cast<float>(region->offsetY);
            attachment->regionWidth = static_cast<float>(region->width);
            attachment->regionHeight = static_cast<float>(region->height);
            attachment->regionOriginalWidth = static_cast<float>(region->originalWidth);
            attachment->regionOriginalHeight = static_cast<float>(region->originalHeight);
        }
        return attachment;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
        return new spBoundingBoxAttachment(name);
    case SP_ATTACHMENT_PATH:
        return new spPathAttachment(name);
    }
    // Reached only for a type outside the listed cases, and the caller gets null with error1 and
    // error2 set.
    error1 = "Unknown attachment type: ";
    error2 = name;
    return nullptr;
}

spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas)
{
    return new spAtlasAttachmentLoader(atlas);
}

void spAttachmentLoader_dispose(spAttachmentLoader* self)
{
    // Deletion goes through the virtual destructor, so a derived loader is destroyed fully.
    delete self;
}
