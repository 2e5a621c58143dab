// The board's frame built from the cell layout, and the board drawn through
// a recording renderer: the order of its textures, bonus chips over plain
// ones, the selection and action-target squares, missing textures skipped.
#include "BoardFixture.h"
#include "BoardLooks.h"

#include "match3/media/BoardTextures.h"
#include "Core/FrameGlobals.h"
#include "Render/RenderState.h"
#include "Texture/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// The quads of a border list centred on a point.
int PiecesAt(const std::vector<TexturedRect>& list, float x, float y)
{
    return int(std::count_if(list.begin(), list.end(), [&](const TexturedRect& r) {
        return std::fabs((r.x0 + r.x1) / 2 - x) < 0.01f && std::fabs((r.y0 + r.y1) / 2 - y) < 0.01f;
    }));
}

const TexturedRect* PieceAt(const std::vector<TexturedRect>& list, float x, float y)
{
    for (const TexturedRect& r : list)
        if (std::fabs((r.x0 + r.x1) / 2 - x) < 0.01f && std::fabs((r.y0 + r.y1) / 2 - y) < 0.01f)
            return &r;
    return nullptr;
}

TEST(BoardDrawing, AFullBoardHasFortyTwoOuterPiecesAndNoInnerOnes)
{
    BoardFixture f(QuietBoard());
    const auto& b = f.Probe().Borders();
    EXPECT_EQ(42u, b.outer.size());
    EXPECT_TRUE(b.inner.empty());
    EXPECT_TRUE(b.waterInner.empty());
    // Corner pieces on the outermost points (tile 10, board from (0, 0)).
    const TexturedRect* topLeft = PieceAt(b.outer, 0, 0);
    ASSERT_NE(nullptr, topLeft);
    EXPECT_FLOAT_EQ(0.0f, topLeft->u0);
    EXPECT_FLOAT_EQ(1.0f / 3.0f, topLeft->u1);
    const TexturedRect* bottomRight = PieceAt(b.outer, 120, 90);
    ASSERT_NE(nullptr, bottomRight);
    EXPECT_FLOAT_EQ(2.0f / 3.0f, bottomRight->u0);
    EXPECT_FLOAT_EQ(2.0f / 3.0f, bottomRight->v0);
    EXPECT_EQ(10.0f, topLeft->x1 - topLeft->x0); // one tile square
}

TEST(BoardDrawing, AHoleGetsInnerQuartersAtItsFourCorners)
{
    BoardFixture f(Striped({{4, 5, "-"}}));
    const auto& b = f.Probe().Borders();
    EXPECT_EQ(42u, b.outer.size());
    ASSERT_EQ(4u, b.inner.size());
    const FieldCell& hole = f.Cell(4, 5);
    for (float dx : {-5.0f, 5.0f})
        for (float dy : {-5.0f, 5.0f})
            EXPECT_EQ(1, PiecesAt(b.inner, hole.x + dx, hole.y + dy)) << dx << "," << dy;
    // The cell above the hole puts the top-left quarter on its lower-left point.
    const TexturedRect* q = PieceAt(b.inner, hole.x - 5, hole.y - 5);
    EXPECT_FLOAT_EQ(0.0f, q->u0);
    EXPECT_FLOAT_EQ(0.0f, q->v0);
    EXPECT_FLOAT_EQ(0.5f, q->u1);
}

TEST(BoardDrawing, AWaterLeftColumnGetsItsBoardEdgePieces)
{
    BoardFixture f(Striped({{0, 0, "+"}, {1, 0, "+"}, {2, 0, "+"}, {3, 0, "+"}, {4, 0, "+"}, {5, 0, "+"}, {6, 0, "+"}, {7, 0, "+"}, {8, 0, "+"}}));
    const auto& water = f.Probe().Borders().waterOuter;
    const auto& waterIn = f.Probe().Borders().waterInner;
    // Down column 0: an edge piece on each lower-left corner, the in-quarters
    // where the water column starts and ends.
    const float left = f.Cell(0, 0).x - 5; // the board is re-centred on its used part
    const float top = f.Cell(0, 0).y - 5;
    for (int r = 0; r < 8; ++r) {
        const TexturedRect* edge = PieceAt(water, left, top + float(10 * r + 10));
        ASSERT_NE(nullptr, edge) << r;
        EXPECT_FLOAT_EQ(2.0f / 3.0f, edge->u0);
        EXPECT_FLOAT_EQ(1.0f / 3.0f, edge->v0);
    }
    EXPECT_GE(PiecesAt(waterIn, left, top), 1);
    EXPECT_GE(PiecesAt(waterIn, left, top + 90), 1);
    // The land next to the water is framed from the water's side.
    EXPECT_FALSE(water.empty());
    EXPECT_EQ(42u, f.Probe().Borders().outer.size()); // water is inside the frame
}

class BoardDrawingRender : public testing::Test {
protected:
    void SetUp() override
    {
        if (!board_looks::Load())
            GTEST_SKIP() << "no sample data";
        // A bonus chip early in row order, a rope, a two-layer tile.
        board = std::make_unique<BoardFixture>(Striped({{0, 5, "3k7"}, {2, 2, "e2"}, {5, 5, "1x"}}));
        g_tileSize = 64.0f;
        board->Board().SetCenter({640.0f, 400.0f});
        board->Board().UpdateLayout();
        rec = board_looks::Recorder();
    }
    void TearDown() override
    {
        board.reset();
        board_looks::Unload();
    }

    // Names of the textures of the draws, consecutive repeats folded.
    std::vector<std::string> DrawOrder() const
    {
        std::vector<std::string> names;
        for (GpuTexture* t : rec->drawTextures) {
            const auto* texture = dynamic_cast<const Texture*>(t);
            const std::string name = texture ? texture->GetName() : "(none)";
            if (names.empty() || names.back() != name)
                names.push_back(name);
        }
        return names;
    }

    std::unique_ptr<BoardFixture> board;
    LoadingRecorder* rec = nullptr;
};

TEST_F(BoardDrawingRender, TexturesAreBoundInTheDrawingOrder)
{
    board->Probe().Swap().selected = {3, 3};
    rec->ForgetAll();
    board->Board().Render();
    const std::string background = g_backgroundTextures.front()->GetName();
    EXPECT_EQ((std::vector<std::string> {background, "board.png", "border_out.png", "elementf0.png",
                                         "m3field2.png", "seltile.png"}),
              DrawOrder());
}

TEST_F(BoardDrawingRender, BonusChipsComeOverPlainChipsWhateverTheirRow)
{
    const FieldCell& bonus = board->Cell(0, 5);
    ASSERT_TRUE(bonus.view.HasChipSkeleton());
    rec->ForgetAll();
    board->Board().Render();
    // The quads of each chip draw, given to the nearest chip cell.
    bool checked = false;
    Texture* atlas = board_looks::Find("m3field2.png");
    for (size_t i = 0; i < rec->draws.size(); ++i) {
        const auto& draw = rec->draws[i];
        if (rec->drawTextures[i] != atlas)
            continue;
        int lastPlain = -1, firstBonus = -1;
        for (size_t q = 0; q + 6 <= draw.vertices.size(); q += 6) {
            float cx = 0, cy = 0;
            for (size_t k = 0; k < 6; ++k) {
                cx += draw.vertices[q + k].x / 6;
                cy += draw.vertices[q + k].y / 6;
            }
            const CellPos p = board->Probe().CellAtPoint(cx, cy);
            if (!p.IsValid())
                continue;
            if (p == CellPos(0, 5)) {
                if (firstBonus < 0)
                    firstBonus = int(q);
            } else if (board->Cell(p.row, p.column).bonus == BonusKind::None) {
                lastPlain = int(q);
            }
        }
        if (firstBonus >= 0 && lastPlain >= 0) {
            EXPECT_GT(firstBonus, lastPlain);
            checked = true;
        }
    }
    EXPECT_TRUE(checked) << "no chip draw held both kinds";
}

TEST_F(BoardDrawingRender, TheActionTargetIsTwiceTheSelectionFrame)
{
    board->Probe().SetState(FieldState::ActionTarget);
    board->Probe().Swap().selected = {3, 3};
    board->Probe().Actions().target = {4, 4};
    rec->ForgetAll();
    board->Board().Render();
    std::map<std::string, float> widths;
    for (size_t i = 0; i < rec->draws.size(); ++i) {
        const auto* t = dynamic_cast<const Texture*>(rec->drawTextures[i]);
        if (!t)
            continue;
        float lo = 1e9f, hi = -1e9f;
        for (const Vertex& v : rec->draws[i].vertices) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
        widths[t->GetName()] = hi - lo;
    }
    EXPECT_FLOAT_EQ(64.0f, widths["seltile.png"]);
    EXPECT_FLOAT_EQ(128.0f, widths["seltile_apply.png"]);
}

TEST_F(BoardDrawingRender, ALayerWithoutItsTextureIsSkipped)
{
    rec->ForgetAll();
    board->Board().Render();
    const size_t all = rec->draws.size();
    g_fieldTextures[FieldTexture::BorderOut] = nullptr;
    g_elementTextures.clear();
    rec->ForgetAll();
    board->Board().Render();
    EXPECT_EQ(all - 2, rec->draws.size());
    for (GpuTexture* t : rec->drawTextures)
        EXPECT_NE(nullptr, t);
}

} // namespace
