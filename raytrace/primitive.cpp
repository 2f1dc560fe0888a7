/*
 * Default hit search, which fills a caller-owned record from the object's own intersection and
 * normal routines.
 */
#include "raytrace/primitive.h"

namespace raytrace {

HitRecord Primitive::findHit(Vector3 origin, Vector3 direction, bool withUV,
                             float limit) const {
  HitRecord hit;
  // Set even on a miss, so surface is never null.
  hit.surface = this;
  const float t = withUV ? intersectUV(origin, direction, hit.uv) : intersect(origin, direction);
  if (t < limit && t < MISS_DISTANCE) {
    hit.distance = t;
    normalAt(origin + t * direction, hit.normal);
  }
  return hit;
}

}  // namespace raytrace
