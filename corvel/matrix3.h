#pragma once

// 3x3 single-precision matrices for orientations and inertia tensors.

#include <array>

#include "corvel/vector3.h"

namespace corvel {

// Row-major: element (row i, column j) is m[3 * i + j]. A matrix acts on column vectors from
// the left. An orientation R maps body coordinates to world coordinates, so its columns are the
// body's axes seen in the world.
struct Matrix3 {
  std::array<float, 9> m{};  // elements, row by row
};

inline Matrix3 identityMatrix() { return {{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

// M·v: component i is row i of M dotted with v.
inline Vector3 transformVector(const Matrix3& a, const Vector3& v) {
  const auto& m = a.m;
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z,
          m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

// The ordinary product A·B (row by column, summed over k = 0, 1, 2 in order). Inline, as
// every step multiplies several times per body.
inline Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 result;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      result.m[3 * i + j] =
          a.m[3 * i] * b.m[j] + a.m[3 * i + 1] * b.m[3 + j] + a.m[3 * i + 2] * b.m[6 + j];
    }
  }
  return result;
}

inline Matrix3 transpose(const Matrix3& a) {
  const auto& m = a.m;
  return {{m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]}};
}

// The matrix that takes v to s·(w × v); with s = dt it turns an angular velocity into the
// change of an orientation over one step.
inline Matrix3 skewMatrix(const Vector3& w, float s) {
  return {{0.0f, -s * w.z, s * w.y,
           s * w.z, 0.0f, -s * w.x,
           -s * w.y, s * w.x, 0.0f}};
}

// Gram-Schmidt on the columns c0, c1, c2 in that order; c2 is rebuilt as c0 × c1, so the result
// is a proper rotation. Returns false and leaves r untouched when r is too degenerate to repair
// (a zero column, or c1 parallel to c0); a near-rotation never is.
bool reorthonormalize(Matrix3& r);

// The rotation as sixteen floats in OpenGL's column-major order, translation zero, ready for
// glMultMatrixf: OpenGL then rotates exactly as transformVector does.
std::array<float, 16> toGlMatrix(const Matrix3& r);

}  // namespace corvel
