#pragma once
// Attachments: what a slot shows. Regions are textured quads, meshes are
// textured triangle lists (optionally weighted over several bones); bounding
// boxes and paths are read but never drawn.
#include <cstdint>
#include <string>
#include <vector>

struct spAtlas;
struct spBone;
struct spSkin;
struct spSlot;

enum spAttachmentType {
    SP_ATTACHMENT_REGION,
    SP_ATTACHMENT_BOUNDING_BOX,
    SP_ATTACHMENT_MESH,
    SP_ATTACHMENT_LINKED_MESH,
    SP_ATTACHMENT_PATH
};

struct spAttachment {
    virtual ~spAttachment() = default;
    std::string name;
    spAttachmentType type;

protected:
    spAttachment(std::string attachmentName, spAttachmentType attachmentType)
        : name(std::move(attachmentName)),
          type(attachmentType) { }
};

// Corner order of a region's offset and uv arrays (x, y pairs).
enum { SP_VERTEX_X1 = 0,
       SP_VERTEX_Y1,
       SP_VERTEX_X2,
       SP_VERTEX_Y2,
       SP_VERTEX_X3,
       SP_VERTEX_Y3,
       SP_VERTEX_X4,
       SP_VERTEX_Y4 };

struct spRegionAttachment : spAttachment {
    explicit spRegionAttachment(std::string attachmentName) : spAttachment(std::move(attachmentName), SP_ATTACHMENT_REGION) { }
    std::string path;
    float x = 0.0f, y = 0.0f, scaleX = 1.0f, scaleY = 1.0f, rotation = 0.0f, width = 0.0f, height = 0.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    // The atlas region (spAtlasRegion), null when the atlas has none of that name.
    void* rendererObject = nullptr;
    float regionOffsetX = 0.0f, regionOffsetY = 0.0f;
    float regionWidth = 0.0f, regionHeight = 0.0f;
    float regionOriginalWidth = 0.0f, regionOriginalHeight = 0.0f;
    // Corners bottom-left, upper-left, upper-right, bottom-right in bone space.
    float offset[8] = {};
    // Texture coordinates of the same corners.
    float uvs[8] = {};
};

// Recomputes the corner offsets from position, scale, rotation, size and the
// region's stripped whitespace.
void spRegionAttachment_updateOffset(spRegionAttachment* self);
void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate);
// The four corners in world space (skeleton y up), in offset order.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone, float* worldVertices);

struct spVertexAttachment : spAttachment {
    // Weighted: per vertex a bone count n followed by n bone indices.
    std::vector<int> bones;
    // Unweighted: x, y per vertex. Weighted: x, y, weight per bone influence.
    std::vector<float> vertices;
    // Two floats per mesh vertex.
    int worldVerticesLength = 0;

    bool IsWeighted() const { return !bones.empty(); }
    // Length of a deform array of this attachment: one x, y pair per vertex, or
    // per bone influence when weighted.
    int DeformLength() const
    {
        return IsWeighted() ? static_cast<int>(vertices.size() / 3 * 2) : static_cast<int>(vertices.size());
    }

protected:
    spVertexAttachment(std::string attachmentName, spAttachmentType attachmentType)
        : spAttachment(std::move(attachmentName), attachmentType) { }
};

// World positions (skeleton y up, skeleton position not added) of `count`
// floats starting at float `start`, honouring the slot's deform.
void spVertexAttachment_computeWorldVertices(const spVertexAttachment* self, const spSlot* slot, int start, int count,
                                             float* worldVertices);

struct spMeshAttachment : spVertexAttachment {
    explicit spMeshAttachment(std::string attachmentName, bool linked = false)
        : spVertexAttachment(std::move(attachmentName), linked ? SP_ATTACHMENT_LINKED_MESH : SP_ATTACHMENT_MESH) { }
    std::string path;
    void* rendererObject = nullptr; // spAtlasRegion or null
    float regionU = 0.0f, regionV = 0.0f, regionU2 = 0.0f, regionV2 = 0.0f;
    bool regionRotate = false;
    float regionOffsetX = 0.0f, regionOffsetY = 0.0f, regionWidth = 0.0f, regionHeight = 0.0f;
    float regionOriginalWidth = 0.0f, regionOriginalHeight = 0.0f;
    std::vector<float> regionUVs; // 0..1 within the original image
    std::vector<float> uvs;       // in the page
    std::vector<std::uint16_t> triangles;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    int hullLength = 0;
    float width = 0.0f, height = 0.0f;
    // A linked mesh shares its parent's geometry; with inheritDeform the
    // parent's deform keys apply to it too.
    spMeshAttachment* parentMesh = nullptr;
    bool inheritDeform = true;
};

void spMeshAttachment_updateUVs(spMeshAttachment* self);
// Takes over the parent's geometry (a linked mesh).
void spMeshAttachment_setParentMesh(spMeshAttachment* self, spMeshAttachment* parentMesh);

struct spBoundingBoxAttachment : spVertexAttachment {
    explicit spBoundingBoxAttachment(std::string attachmentName)
        : spVertexAttachment(std::move(attachmentName), SP_ATTACHMENT_BOUNDING_BOX) { }
};

struct spPathAttachment : spVertexAttachment {
    explicit spPathAttachment(std::string attachmentName) : spVertexAttachment(std::move(attachmentName), SP_ATTACHMENT_PATH) { }
    std::vector<float> lengths;
    bool closed = false;
    bool constantSpeed = true;
};

// Makes attachments for the skeleton reader. The atlas loader below resolves
// region and mesh paths against an atlas.
struct spAttachmentLoader {
    virtual ~spAttachmentLoader() = default;
    // Null with error1/error2 set when the attachment cannot be made.
    virtual spAttachment* createAttachment(spSkin* skin, spAttachmentType type, const char* name, const char* path) = 0;
    std::string error1;
    std::string error2;
};

struct spAtlasAttachmentLoader : spAttachmentLoader {
    explicit spAtlasAttachmentLoader(spAtlas* sourceAtlas) : atlas(sourceAtlas) { }
    spAttachment* createAttachment(spSkin* skin, spAttachmentType type, const char* name, const char* path) override;
    // May be null: attachments are then made without regions and draw nothing.
    spAtlas* atlas;
};

spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas);
void spAttachmentLoader_dispose(spAttachmentLoader* self);
