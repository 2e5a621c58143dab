// The board's drawing: background, board base, framed border, tiles, field
// objects, tile layers, drop arrows, the effects of layer 0, the chips in
// three passes, obstacles, the selection and the action target; and the
// border quads built once per level from the cell layout.
#include "Match3Field.h"

#include "media/BoardTextures.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "levels/LevelRules.h"
#include "Render/RenderState.h"
#include "SpineAnimation/SpineAnimation.h"
#include "Texture/TextureCache.h"

namespace {

// Border textures are cut into a 3×3 grid of UV thirds for the outer pieces. The inner pieces use
// a 2×2 grid of halves instead.
constexpr float kThird = 1.0f / 3.0f;
constexpr float kTwoThirds = 2.0f / 3.0f;
const ColorF kWhite {1.0f, 1.0f, 1.0f, 1.0f};

// Border mask bits: that side (or corner) of the cell is outside.
constexpr int kTop = 1;
constexpr int kBottom = 2;
constexpr int kLeft = 4;
constexpr int kRight = 8;
// A corner bit never stands alone. In the inside mask it needs both adjacent sides and the
// diagonal to be outside. In the outside mask it needs both adjacent sides to be inside.
constexpr int kTopLeft = 16;
constexpr int kTopRight = 32;
constexpr int kBottomLeft = 64;
constexpr int kBottomRight = 128;

// Kind 201 (written "+" or "=0") is drawn as water.
constexpr int kWater = CellKind::Wall;

// This is the only bounds test here. Every neighbour lookup that can step off the grid goes
// through it first.
bool OnBoard(int row, int column)
{
    return row >= 0 && row < kFieldRows && column >= 0 && column < kFieldColumns;
}

// Inside the normal border: every cell but no-cells and the dry walls;
// inside the water border: every cell but water.
bool IsInsideKind(int kind, bool water)
{
    // Under the dry frame a water cell counts as inside, because only kinds strictly above kWater
    // up to LastWall are excluded. Under the water frame, water is the only outside kind.
    if (water)
        return kind != kWater;
    return kind != CellKind::NoCell && !(kind > kWater && kind <= CellKind::LastWall);
}

// The batched Spine regions of the layers drawn so far go out with the page
// they were batched on.
void FlushSpineBatch()
{
    // Flushing only when vertices are pending means repeated calls between layers cost nothing
    // once the batch is empty.
    if (g_spineBatchVertexCount > 0)
        SpineAnimation::FlushBatch(kBlendNormal, g_spineBatchTexture, false);
}

// The used part of a texture (image size / allocated size on each axis);
// 1 for a missing or not yet sized texture.
PointF UsedPart(const GpuTexture* texture)
{
    // Example: a 100×60 image in a 128×64 allocation gives a part of (0.78125, 0.9375). The rect
    // UVs in 0..1 are then scaled into that used area.
    PointF part {1.0f, 1.0f};
    if (texture && texture->paddedWidth > 0 && texture->paddedHeight > 0 && texture->imageWidth > 0 &&
        texture->imageHeight > 0) {
        part.x = float(texture->imageWidth) / float(texture->paddedWidth);
        part.y = float(texture->imageHeight) / float(texture->paddedHeight);
    }
    return part;
}

// Binds the texture and draws the rectangles in one batch. A layer whose
// texture is missing is skipped rather than drawn untextured.
void DrawRectLayer(Texture* texture, const std::vector<TexturedRect>& rects)
{
    // An empty list also skips the bind, so no texture state changes for a layer with nothing to
    // draw.
    if (!texture || rects.empty())
        return;
    g_renderState.BindTexture(texture);
    g_renderState.DrawRectBatch(rects, UsedPart(texture));
}

// The square is 2×half wide and centred on (cx, cy). The border pieces pass the half tile, so each
// one is a full tile square centred on a cell corner.
TexturedRect SquareAt(float cx, float cy, float half, float u0, float v0, float u1, float v1)
{
    return TexturedRect {cx - half, cy - half, cx + half, cy + half, u0, v0, u1, v1};
}

} // namespace

float Match3Field::GetCellMargin() const
{
    // Example: a tile of 80 gives a margin of 24.
    return 0.3f * g_tileSize;
}

// ---- border construction

bool Match3Field::IsBorderInside(int row, int column, bool water) const
{
    if (!OnBoard(row, column))
        return water; // off the board: outside the frame, inside the water
    return IsInsideKind(At(row, column).kind, water);
}

// Example on a dry rectangular board, top-left cell: above, left and the diagonal are all off the
// board and so outside. The mask is kTop|kLeft|kTopLeft = 1|4|16 = 21. Under the water frame, the
// side bits are never set on the bottom row.
int Match3Field::GetInsideBorderMask(int row, int column, bool water) const
{
    auto out = [&](int dr, int dc) { return !IsBorderInside(row + dr, column + dc, water); };
    int mask = 0;
    if (out(-1, 0))
        mask |= kTop;
    if (out(1, 0))
        mask |= kBottom;
    if (out(0, -1) && !(water && row == kFieldRows - 1))
        mask |= kLeft;
    if (out(0, 1) && !(water && row == kFieldRows - 1))
        mask |= kRight;
    if (out(-1, 0) && out(0, -1) && out(-1, -1))
        mask |= kTopLeft;
    if (out(-1, 0) && out(0, 1) && out(-1, 1))
        mask |= kTopRight;
    if (out(1, 0) && out(0, -1) && out(1, -1))
        mask |= kBottomLeft;
    if (out(1, 0) && out(0, 1) && out(1, 1))
        mask |= kBottomRight;
    return mask;
}

// This mask marks the concave corners of an outside cell. The diagonal cell is not consulted, and
// off-board neighbours never count as inside, even under the water frame.
int Match3Field::GetOutsideBorderMask(int row, int column, bool water) const
{
    // Only neighbours on the board count as inside here.
    auto in = [&](int dr, int dc) {
        return OnBoard(row + dr, column + dc) && IsBorderInside(row + dr, column + dc, water);
    };
    int mask = 0;
    if (in(-1, 0) && in(0, -1))
        mask |= kTopLeft;
    if (in(-1, 0) && in(0, 1))
        mask |= kTopRight;
    if (in(1, 0) && in(0, -1))
        mask |= kBottomLeft;
    if (in(1, 0) && in(0, 1))
        mask |= kBottomRight;
    return mask;
}

// Pieces are emitted only for inside cells, each one a tile-sized square centred on one of the
// cell's corners. Outer pieces sample thirds of the out texture; inner pieces sample quarters of
// the in texture. Both lists are cleared first, so calling this again rebuilds rather than
// appends.
void Match3Field::BuildBorders(std::vector<TexturedRect>& inner, std::vector<TexturedRect>& outer, bool water)
{
    inner.clear();
    outer.clear();
    const float h = g_tileSize * 0.5f;
    // A neighbour's mask has a different meaning depending on its side of the border. An inside
    // neighbour gives its side and corner bits; an outside neighbour gives its concave corners.
    // Off the board the mask is 0.
    auto maskAt = [&](int row, int column) {
        if (!OnBoard(row, column))
            return 0;
        return IsBorderInside(row, column, water) ? GetInsideBorderMask(row, column, water)
                                                  : GetOutsideBorderMask(row, column, water);
    };
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            if (!IsBorderInside(r, c, water))
                continue;
            const int m = GetInsideBorderMask(r, c, water);
            const FieldCell& cell = At(r, c);
            const float L = cell.x - h, R = cell.x + h, T = cell.y - h, B = cell.y + h;
            // A, U, W and E are the masks of the cells above, below, left and right. They decide
            // whether a corner gets an outer cap or an inner (concave) piece.
            const int A = maskAt(r - 1, c), U = maskAt(r + 1, c), W = maskAt(r, c - 1), E = maskAt(r, c + 1);
            // On the last column under the water frame, the pieces at the right-hand corners along
            // the top and bottom edges are left out.
            const bool X = water && c == kFieldColumns - 1;
            auto out = [&](float px, float py, float u0, float v0, float u1, float v1) {
                outer.push_back(SquareAt(px, py, h, u0, v0, u1, v1));
            };
            auto in = [&](float px, float py, float u0, float v0, float u1, float v1) {
                inner.push_back(SquareAt(px, py, h, u0, v0, u1, v1));
            };
            // The top-left corner shows an outer cap only when the cell above does not turn it
            // into a concave corner. In that case the inner piece further down takes the spot.
            if ((m & kTop) && (m & kTopLeft) && !(A & kBottomLeft))
                out(L, T, 0, 0, kThird, kThird);
            if ((m & kTop) && (A & kBottomRight))
                in(R, T, 0.5f, 0.5f, 1, 1);
            // A top edge is carried by the piece at the cell's top-right corner. It is either the
            // corner cap or the middle third of the top row of the texture.
            if ((m & kTop) && !(A & kBottomRight) && !X) {
                if (m & kTopRight)
                    out(R, T, kTwoThirds, 0, 1, kThird);
                else
                    out(R, T, kThird, 0, kTwoThirds, kThird);
            }
            if ((m & kTop) && (A & kBottomLeft))
                in(L, T, 0, 0.5f, 0.5f, 1);
            if ((m & kBottom) && (m & kBottomLeft) && !(U & kTopLeft))
                out(L, B, 0, kTwoThirds, kThird, 1);
            if ((m & kBottom) && (U & kTopRight))
                in(R, B, 0.5f, 0, 1, 0.5f);
            if ((m & kBottom) && !(U & kTopRight) && !X) {
                if (m & kBottomRight)
                    out(R, B, kTwoThirds, kTwoThirds, 1, 1);
                else
                    out(R, B, kThird, kTwoThirds, kTwoThirds, 1);
            }
            if ((m & kBottom) && (U & kTopLeft))
                in(L, B, 0, 0, 0.5f, 0.5f);
            // Left and right edges are drawn at the bottom corners from the middle row of thirds.
            // They are skipped where a corner cap or a neighbour's concave piece already covers
            // that point.
            if ((m & kLeft) && !(m & kBottomLeft) && !(W & kBottomRight))
                out(L, B, 0, kThird, kThird, kTwoThirds);
            if ((m & kRight) && !(m & kBottomRight) && !(E & kBottomLeft))
                out(R, B, kTwoThirds, kThird, 1, kTwoThirds);
        }
    }
}

// The usual water frame is built first, with off-board cells counted as inside. Then the board's
// outer rows and columns get extra pieces wherever a water cell touches the edge. The extras must
// be appended after BuildBorders, because BuildBorders clears both lists.
void Match3Field::BuildWaterBorders()
{
    BuildBorders(m_borders.waterInner, m_borders.waterOuter, true);
    const float h = g_tileSize * 0.5f;
    // Off the board there is no water, so a water cell at a board corner always gets the corner
    // piece for that side.
    auto isWater = [&](int row, int column) { return OnBoard(row, column) && At(row, column).kind == kWater; };
    auto& inner = m_borders.waterInner;
    auto& outer = m_borders.waterOuter;
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            if (!isWater(r, c))
                continue;
            const FieldCell& cell = At(r, c);
            const float L = cell.x - h, R = cell.x + h, T = cell.y - h, B = cell.y + h;
            // On the top row, each side with no water beside it gets an inner corner quarter. A
            // water run continuing to the right gets an outer piece at the shared corner instead.
            if (r == 0) {
                if (!isWater(r, c - 1))
                    inner.push_back(SquareAt(L, T, h, 0, 0, 0.5f, 0.5f));
                if (!isWater(r, c + 1))
                    inner.push_back(SquareAt(R, T, h, 0.5f, 0, 1, 0.5f));
                else
                    outer.push_back(SquareAt(R, T, h, kThird, kTwoThirds, kTwoThirds, 1));
            }
            if (r == kFieldRows - 1) {
                if (!isWater(r, c - 1))
                    inner.push_back(SquareAt(L, B, h, 0, 0.5f, 0.5f, 1));
                if (!isWater(r, c + 1))
                    inner.push_back(SquareAt(R, B, h, 0.5f, 0.5f, 1, 1));
                else
                    outer.push_back(SquareAt(R, B, h, kThird, 0, kTwoThirds, kThird));
            }
            if (c == 0) {
                if (!isWater(r - 1, c))
                    inner.push_back(SquareAt(L, T, h, 0, 0, 0.5f, 0.5f));
                if (!isWater(r + 1, c))
                    inner.push_back(SquareAt(L, B, h, 0, 0.5f, 0.5f, 1));
                else
                    outer.push_back(SquareAt(L, B, h, kTwoThirds, kThird, 1, kTwoThirds));
            }
            if (c == kFieldColumns - 1) {
                if (!isWater(r - 1, c))
                    inner.push_back(SquareAt(R, T, h, 0.5f, 0, 1, 0.5f));
                if (!isWater(r + 1, c))
                    inner.push_back(SquareAt(R, B, h, 0.5f, 0.5f, 1, 1));
                else
                    outer.push_back(SquareAt(R, B, h, 0, kThird, kThird, kTwoThirds));
            }
        }
    }
}

// Both sets are rebuilt from the current cell kinds. This must run again whenever cells change
// between no-cell, wall or water kinds.
void Match3Field::BuildAllBorders()
{
    BuildBorders(m_borders.inner, m_borders.outer, false);
    BuildWaterBorders();
}

// ---- drawing

void Match3Field::Render()
{
    // 1. Background.
    Texture* background = FindLevelBackground(g_levelRules.background);
    // Each step paints over the ones before it, so the numbered order is the stacking order.
    if (background) {
        g_renderState.BindTexture(background);
        g_renderState.DrawScreenCoverCentered(kWhite);
    }
    // 2, 3. Board base and borders.
    DrawBoardBase();
    DrawBorders();
    DrawWaterBorders();
    // 4. Tiles.
    DrawTiles();
    // 5, 6. Field objects and tile layers.
    DrawFieldObjects(1.0f);
    DrawTileLayers();
    // 7. Drop arrows.
    FlushSpineBatch();
    // Arrows are drawn only on levels that have drops to fall. The second flush keeps their
    // batched regions apart from the effects drawn next.
    if (!g_levelRules.dropsToFall.empty()) {
        for (const FieldCell& cell : m_cells)
            cell.DrawDropArrow();
        FlushSpineBatch();
    }
    // 8. Effects of layer 0.
    RenderFXLayer(0);
    // 9. Chip rectangles.
    const float r = m_state == FieldState::Idle ? 1.0f : GetStateProgress();
    for (FieldCell& cell : m_cells)
        cell.UpdateRect(r);
    // 10. Chips: resting, resting bonus chips again on top, moving.
    DrawChips(false, false);
    FlushSpineBatch();
    DrawChips(false, true);
    DrawChips(true, false);
    FlushSpineBatch();
    // 11. Obstacles.
    for (const FieldCell& cell : m_cells)
        if (!CellKind::IsVoid(cell.kind))
            cell.DrawObstacle();
    FlushSpineBatch();
    // 12. Selection frame.
    if (m_swap.selected.IsValid() && (m_state == FieldState::Idle || m_state == FieldState::ActionTarget)) {
        if (Texture* frame = g_fieldTextures[FieldTexture::SelectedTile]) {
            const FieldCell& cell = At(m_swap.selected.row, m_swap.selected.column);
            g_renderState.BindTexture(frame);
            g_renderState.DrawQuadCentered({cell.x, cell.y}, {g_tileSize, g_tileSize}, UVRect {0, 0, 1, 1},
                                           kWhite);
        }
    }
    // 13. In-game action target.
    DrawActionTarget();
}

void Match3Field::DrawBoardBase()
{
    // Each square is one unit wider than a tile, so neighbouring squares overlap. Example: a tile
    // of 80 gives a half of 40.5.
    const float half = (g_tileSize + 1.0f) * 0.5f;
    std::vector<TexturedRect> water;
    std::vector<TexturedRect> board;
    for (const FieldCell& cell : m_cells) {
        if (cell.kind == kWater)
            water.push_back(SquareAt(cell.x, cell.y, half, 0, 0, 1, 1));
        if (cell.kind < CellKind::NoCell || cell.kind > CellKind::LastWall)
            board.push_back(SquareAt(cell.x, cell.y, half, 0, 0, 1, 1));
    }
    // Water squares are drawn before board squares, so board squares lie over any water they
    // overlap.
    DrawRectLayer(g_textureCache.FindPreferVariant("tile0water.png", ""), water);
    DrawRectLayer(g_textureCache.FindPreferVariant("board.png", ""), board);
}

void Match3Field::DrawBorders()
{
    DrawRectLayer(g_fieldTextures[FieldTexture::BorderIn], m_borders.inner);
    DrawRectLayer(g_fieldTextures[FieldTexture::BorderOut], m_borders.outer);
}

void Match3Field::DrawWaterBorders()
{
    DrawRectLayer(g_fieldTextures[FieldTexture::BorderWaterIn], m_borders.waterInner);
    DrawRectLayer(g_fieldTextures[FieldTexture::BorderWaterOut], m_borders.waterOuter);
}

void Match3Field::DrawTiles()
{
    QuadBatch batch;
    // The checkerboard parity (r + c) % 2 picks the variant; for example (0, 1) is odd and (1, 1)
    // is even. Quads are collected even when the element texture is missing, but then they are not
    // drawn.
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            At(r, c).DrawBase((r + c) % 2 == 1, batch);
    if (Texture* element = GetElementTexture(0))
        g_renderState.FlushQuadBatch(element, batch);
}

void Match3Field::DrawFieldObjects(float alpha)
{
    const float t = g_tileSize;
    // An object is anchored at its top-left cell and spans width × height cells. Example: a tile
    // of 80, an anchor centre x of 200 and a width of 2 give a left of 160 and a centre x of 240.
    for (const auto& object : m_fieldObjects) {
        SpineAnimation* a = object->animation.Get();
        if (!object->active || !a || !OnBoard(object->row, object->column))
            continue;
        const FieldCell& first = At(object->row, object->column);
        const float objectLeft = first.x - t * 0.5f;
        const float objectTop = first.y - t * 0.5f;
        a->SetRotation(-object->angle);
        a->x = objectLeft + float(object->width) * t * 0.5f;
        a->y = objectTop + float(object->height) * t * 0.5f;
        a->alpha = alpha;
        a->Draw(true, kWhite);
    }
}

void Match3Field::DrawTileLayers()
{
    // Cells are drawn grouped by layer count, first all cells with 1, then 2, then 3. Each cell is
    // drawn at most once, and counts outside 1..3 are never drawn.
    for (int layer = 1; layer <= 3; ++layer) {
        for (const FieldCell& cell : m_cells) {
            SpineAnimation* a = cell.view.tileSkeleton.Get();
            if (CellKind::IsVoid(cell.kind) || cell.tileLayers != layer || !a)
                continue;
            a->x = cell.x;
            a->y = cell.y;
            a->Draw(true, kWhite);
        }
    }
}

void Match3Field::DrawChips(bool moving, bool bonusOnly)
{
    std::vector<const FieldCell*> bonusChips;
    for (const FieldCell& cell : m_cells) {
        if (cell.kind == CellKind::EmptySlot || CellKind::IsVoid(cell.kind))
            continue;
        // In the bonus-only pass, bonus chips under an obstacle are neither collected nor drawn,
        // and plain chips are skipped entirely.
        const bool hasBonus = bonusOnly ? cell.bonus != BonusKind::None && !cell.obstacle : cell.bonus != BonusKind::None;
        if (hasBonus) {
            bonusChips.push_back(&cell);
            continue;
        }
        if (!bonusOnly)
            cell.DrawChip(1.0f, moving, IsHighlighted(cell));
    }
    // Bonus chips always come over plain ones.
    for (const FieldCell* cell : bonusChips)
        cell->DrawChip(1.0f, moving, IsHighlighted(*cell));
}

bool Match3Field::IsHighlighted(const FieldCell& cell)
{
    // Matched and firing chips are highlighted, and so are diamonds that have been hit.
    return cell.state == CellState::Matched || cell.state == CellState::Firing ||
           (cell.kind == CellKind::Diamond && cell.state == CellState::Hit);
}

void Match3Field::DrawActionTarget()
{
    // The target frame is two tiles wide, centred on the target cell. It shows only while picking
    // an action target.
    if (m_state != FieldState::ActionTarget || !m_actions.target.IsValid())
        return;
    Texture* frame = g_textureCache.Find("seltile_apply.png");
    if (!frame)
        return;
    const FieldCell& cell = At(m_actions.target.row, m_actions.target.column);
    g_renderState.BindTexture(frame);
    g_renderState.DrawQuadCentered({cell.x, cell.y}, {2.0f * g_tileSize, 2.0f * g_tileSize}, UVRect {0, 0, 1, 1},
                                   kWhite);
}
