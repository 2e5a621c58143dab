/*
 * Checks Matrix4's conventions through its public operations. Storage is column-major: element (r,
 * c) lives at m[c * 4 + r], so translation x is m[12] and (1, 3) holds y. A product applies its
 * right-hand factor to a point first. Invert must undo translation, rotation, scaling and screen
 * projection from either side. ScreenProjection must put the origin at the top-left corner.
 */
#include "Render/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares element by element, so a failure names the index that drifted instead of reporting one
// whole-matrix mismatch.
void ExpectNear(const Matrix4& a, const Matrix4& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

Matrix4 RotationZ(float degrees)
{
    // Converts degrees to radians (pi / 180). Only the upper-left 2 x 2 is set, so z and w keep
    // the default matrix's values, which these tests treat as the identity.
    const float r = degrees * 0.017453292f;
    Matrix4 m;
    m(0, 0) = std::cos(r);
    m(0, 1) = -std::sin(r);
    m(1, 0) = std::sin(r);
    m(1, 1) = std::cos(r);
    return m;
}

TEST(Matrix4, ColumnMajorLayoutAndProductOrder)
{
    const Matrix4 t = Matrix4::Translation(10, 20, 30);
    EXPECT_EQ(t.m[12], 10.0f);
    EXPECT_EQ(t(1, 3), 20.0f);
    // (T x S) p scales first, then translates.
    const Matrix4 ts = t * Matrix4::Scaling(2, 3, 4);
    float out[4];
    ts.TransformPoint(1, 1, 1, out);
    EXPECT_EQ(out[0], 12.0f);
    EXPECT_EQ(out[1], 23.0f);
    EXPECT_EQ(out[2], 34.0f);
    EXPECT_EQ(out[3], 1.0f);
    Matrix4 inPlace = t;
    inPlace *= Matrix4::Scaling(2, 3, 4);
    EXPECT_EQ(inPlace, ts);
    // A product of non-commuting factors: element (r, c) = sum of a(r, k) b(k, c).
    Matrix4 a, b;
    for (int i = 0; i < 16; ++i) {
        a.m[i] = float(i + 1);
        b.m[i] = float(16 - i);
    }
    const Matrix4 ab = a * b;
    // Row 0 of a is m[0], m[4], m[8], m[12] = 1, 5, 9, 13, and column 0 of b is m[0..3] = 16, 15,
    // 14, 13, giving 16 + 75 + 126 + 169 = 386.
    EXPECT_EQ(ab(0, 0), 1 * 16 + 5 * 15 + 9 * 14 + 13 * 13);
    EXPECT_NE(ab, b * a);
}

TEST(Matrix4, InvertUndoesTransforms)
{
    const Matrix4 cases[] = {
        Matrix4(),
        Matrix4::Translation(-3, 7, 2),
        Matrix4::ScreenProjection(1280, 800),
        Matrix4::Translation(640, 400, 0) * RotationZ(30) * Matrix4::Scaling(2.5f, 0.5f, 1),
    };
    for (const Matrix4& m : cases) {
        Matrix4 inverse = m;
        inverse.Invert();
        ExpectNear(m * inverse, Matrix4(), 1e-4f); // translations of hundreds of pixels
        ExpectNear(inverse * m, Matrix4(), 1e-4f); // translations of hundreds of pixels
    }
}

TEST(Matrix4, ScreenProjectionPutsTheTopLeftCornerAtMinusOnePlusOne)
{
    float out[4];
    Matrix4::ScreenProjection(1280, 800).TransformPoint(0, 0, 2, out);
    EXPECT_FLOAT_EQ(out[0], -1.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_NEAR(out[2], -0.8545454f, 1e-6);
}

} // namespace
