#pragma once

#include "raytrace/types.h"

namespace raytrace {

class Primitive;

// What one search along one ray found. The caller owns it, so a search writes nothing into
// the objects it searches and several rays may be traced through the same scene at once.
struct HitRecord {
  float distance = MISS_DISTANCE;  // along the ray; MISS_DISTANCE when nothing was hit
  TexCoord uv;                     // surface coordinates of the hit, when they were asked for
  // Answers the questions about the hit (colour, material, texture): the object itself, or
  // for an object made of parts the part that was hit. Never null once a search has run.
  const Primitive* surface = nullptr;
  Vector3 normal;  // surface normal at the hit, not necessarily of unit length
};

}  // namespace raytrace
