#pragma once

#include "raytrace/vector3.h"

namespace raytrace {

// Row-major 3x3 matrix, element (i, j) at m[3*i + j]; acts on column vectors from the left.
struct Matrix3 {
  float m[9] = {};
};

inline Vector3 operator*(const Matrix3& M, Vector3 p) {
  return {M.m[0] * p.x + M.m[1] * p.y + M.m[2] * p.z,
          M.m[3] * p.x + M.m[4] * p.y + M.m[5] * p.z,
          M.m[6] * p.x + M.m[7] * p.y + M.m[8] * p.z};
}

}  // namespace raytrace
