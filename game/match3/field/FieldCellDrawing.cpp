#include "FieldCell.h"

#include "media/BoardTextures.h"
#include "Core/FrameGlobals.h"
#include "SpineAnimation/SpineAnimation.h"

namespace {

// Places a view's skeleton and adds it to the shared Spine batch.
void DrawSkeletonAt(const SpineHandle& handle, float x, float y, float alpha)
{
    SpineAnimation* a = handle.Get();
    if (!a)
        return;
    a->x = x;
    a->y = y;
    a->alpha = alpha;
    a->Draw(true, ColorF {1.0f, 1.0f, 1.0f, 1.0f});
}

} // namespace

void FieldCell::DrawBase(bool odd, QuadBatch& batch) const
{
    if ((kind >= CellKind::NoCell && kind <= CellKind::LastWall) || view.tileLayers > 0)
        return;
    // A missing texture, not an unloaded one: element textures load at
    // their first bind, which the board's flush of this batch does.
    if (!GetElementTexture(0))
        return;
    const float h = view.scale * g_tileSize * 0.5f;
    const float u0 = odd ? 0.5f : 0.0f;
    batch.push_back(SpriteQuad {x - h, y - h, x + h, y + h, u0, 0.0f, u0 + 0.5f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
}

void FieldCell::DrawChip(float fade, bool movingPass, bool highlighted) const
{
    if (movingPass != IsMoving())
        return;
    const float alpha = highlighted ? 1.0f : 0.65f + 0.35f * fade;
    DrawSkeletonAt(view.chipSkeleton, (rect[0] + rect[2]) * 0.5f, (rect[1] + rect[3]) * 0.5f, alpha);
}

void FieldCell::DrawObstacle() const
{
    if (!obstacle || obstacle->targetCell)
        return; // a moving obstacle is shown by its move effect
    DrawSkeletonAt(view.obstacleSkeleton, x, y, 1.0f);
}

void FieldCell::DrawDropArrow() const
{
    DrawSkeletonAt(view.dropArrowSkeleton, x, y + 0.7f * g_tileSize, 1.0f);
}
