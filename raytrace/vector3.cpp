/*
 * Scales a vector to unit length in place.
 */
#include "vector3.h"

#include <cmath>

void normalize(Vector3& v) {
  const float length = std::sqrt(dot(v, v));
  // Zero length returns early, since dividing would give NaN.
  if (length == 0.0f) return;
  v = v / length;
}
