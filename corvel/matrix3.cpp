#include "corvel/matrix3.h"

namespace corvel {

namespace {

Vector3 column(const Matrix3& r, int j) { return {r.m[j], r.m[3 + j], r.m[6 + j]}; }

void setColumn(Matrix3& r, int j, const Vector3& c) {
  r.m[j] = c.x;
  r.m[3 + j] = c.y;
  r.m[6 + j] = c.z;
}

float length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Divides each element by the length (a division, not a multiplication by the reciprocal, so
// the rounding is the one the simulation has always had).
Vector3 dividedBy(const Vector3& v, float divisor) { return {v.x / divisor, v.y / divisor, v.z / divisor}; }

}  // namespace

bool reorthonormalize(Matrix3& r) {
  Vector3 c0 = column(r, 0);
  const float length0 = length(c0);
  if (length0 == 0.0f) return false;
  c0 = dividedBy(c0, length0);

  Vector3 c1 = column(r, 1);
  c1 = c1 - dot(c0, c1) * c0;
  const float length1 = length(c1);
  if (length1 == 0.0f) return false;
  c1 = dividedBy(c1, length1);

  // c0 and c1 are unit and orthogonal, so the cross product has length 1 up to rounding.
  Vector3 c2 = cross(c0, c1);
  c2 = dividedBy(c2, length(c2));

  setColumn(r, 0, c0);
  setColumn(r, 1, c1);
  setColumn(r, 2, c2);
  return true;
}

std::array<float, 16> toGlMatrix(const Matrix3& r) {
  const auto& m = r.m;
  return {m[0], m[3], m[6], 0.0f,
          m[1], m[4], m[7], 0.0f,
          m[2], m[5], m[8], 0.0f,
          0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace corvel
