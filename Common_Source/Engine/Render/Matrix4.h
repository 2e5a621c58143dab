#pragma once

// 4 x 4 float matrix in column-major order: the element of row r and column c
// is m[4 * c + r]; the translation sits in m[12], m[13], m[14].
struct Matrix4 {
    float m[16];

    // The identity.
    Matrix4();
    static Matrix4 Identity() { return Matrix4(); }
    // All sixteen values in storage order.
    static Matrix4 FromArray(const float values[16]);
    // Orthographic projection of the screen: origin at the top-left corner,
    // y down, left 0, right width, top 0, bottom height, near -10, far 100.
    static Matrix4 ScreenProjection(float width, float height);
    static Matrix4 Translation(float x, float y, float z);
    static Matrix4 Scaling(float x, float y, float z);

    float& operator()(int row, int column) { return m[4 * column + row]; }
    float operator()(int row, int column) const { return m[4 * column + row]; }

    // this = this x other.
    Matrix4& operator*=(const Matrix4& other);
    Matrix4 operator*(const Matrix4& other) const;
    // In place, by Gauss-Jordan elimination without row exchange; a zero pivot
    // is not reported (the result is then meaningless).
    void Invert();

    // The matrix applied to the column (x, y, z, 1): out = x', y', z', w'.
    void TransformPoint(float x, float y, float z, float out[4]) const;

    bool operator==(const Matrix4& other) const;
    bool operator!=(const Matrix4& other) const { return !(*this == other); }
};
