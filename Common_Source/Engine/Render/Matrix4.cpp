/*
 * Builds and combines the renderer's column-major 4 x 4 matrices. The factories start from the
 * identity set by the default constructor and overwrite a few elements. Products and point
 * transforms go through operator(), which maps row and column to storage as 4 * column + row.
 * Invert works in place on a copy.
 */
#include "Render/Matrix4.h"

Matrix4::Matrix4() : m {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} { }

Matrix4 Matrix4::FromArray(const float values[16])
{
    Matrix4 result;
    for (int i = 0; i < 16; ++i)
        result.m[i] = values[i];
    return result;
}

Matrix4 Matrix4::ScreenProjection(float width, float height)
{
    Matrix4 p;
    for (float& v : p.m)
        v = 0.0f;
    p.m[0] = 2.0f / width;
    p.m[5] = -2.0f / height;
    // Near -10 and far 100 give -2 / 110 here and -(100 + (-10)) / 110 in m[14]; x 0 maps to -1
    // and width to 1, y 0 to 1 and height to -1.
    p.m[10] = -2.0f / 110.0f;
    p.m[12] = -1.0f;
    p.m[13] = 1.0f;
    p.m[14] = -90.0f / 110.0f;
    p.m[15] = 1.0f;
    return p;
}

Matrix4 Matrix4::Translation(float x, float y, float z)
{
    Matrix4 t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Matrix4 Matrix4::Scaling(float x, float y, float z)
{
    Matrix4 s;
    s.m[0] = x;
    s.m[5] = y;
    s.m[10] = z;
    return s;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const
{
    Matrix4 result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(r, k) * other(k, c);
            result(r, c) = sum;
        }
    }
    return result;
}

Matrix4& Matrix4::operator*=(const Matrix4& other)
{
    *this = *this * other;
    return *this;
}

void Matrix4::Invert()
{
    // Works on the four groups of four consecutive floats as rows; as this
    // treats storage rows alike in both orders, it inverts either way.
    float a[16];
    float inv[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = m[i];
        // i % 5 == 0 picks indices 0, 5, 10 and 15, the diagonal, so inv starts as the identity.
        inv[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
    for (int i = 0; i < 4; ++i) {
        const float pivot = a[4 * i + i];
        // Dividing by a pivot of 1 would change nothing, so that case skips the loop.
        if (pivot != 0.0f && pivot != 1.0f) {
            for (int k = 0; k < 4; ++k) {
                a[4 * i + k] /= pivot;
                inv[4 * i + k] /= pivot;
            }
        }
        for (int j = 0; j < 4; ++j) {
            if (j == i)
                continue;
            const float factor = a[4 * j + i];
            if (factor == 0.0f)
                continue;
            for (int k = 0; k < 4; ++k) {
                a[4 * j + k] -= a[4 * i + k] * factor;
                inv[4 * j + k] -= inv[4 * i + k] * factor;
            }
        }
    }
    for (int i = 0; i < 16; ++i)
        m[i] = inv[i];
}

void Matrix4::TransformPoint(float x, float y, float z, float out[4]) const
{
    for (int r = 0; r < 4; ++r)
        out[r] = (*this)(r, 0) * x + (*this)(r, 1) * y + (*this)(r, 2) * z + (*this)(r, 3);
}

bool Matrix4::operator==(const Matrix4& other) const
{
    for (int i = 0; i < 16; ++i) {
        if (m[i] != other.m[i])
            return false;
    }
    return true;
}
