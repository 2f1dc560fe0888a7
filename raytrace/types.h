#pragma once

#include <cstdint>

#include "raytrace/vector3.h"

namespace raytrace {

// Surface coordinates of a hit, each from 0 to 1.
struct TexCoord {
  float u = 0.0f;
  float v = 0.0f;
};

// Two surface tangents for bump mapping; the trace routine weights N x first with the
// horizontal and N x second with the vertical bump-map difference.
struct TangentPair {
  Vector3 first;
  Vector3 second;
};

// Colour of a traced ray, each channel from 0 to 255.
struct IntColor {
  int32_t r = 0;
  int32_t g = 0;
  int32_t b = 0;
};

// Result of a missed intersection and start of every nearest-hit search:
// a hit at this distance or farther counts as no hit.
constexpr float MISS_DISTANCE = 10000.0f;

}  // namespace raytrace
