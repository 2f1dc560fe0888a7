#pragma once

#include <vector>

#include "raytrace/primitive.h"
#include "raytrace/sphere_batch.h"

namespace raytrace {

// The way from a point to a light.
struct LightPath {
  Vector3 offset;     // light position minus point
  float distance;     // length of offset
  Vector3 direction;  // offset / distance: of unit length unless the point is the light's
};
LightPath pathToLight(Vector3 point, Vector3 lightPosition);

// The plain searches: every object of the list asked in list order through Primitive.
// SceneSearch answers as they do; they are kept as its reference.
//  - Nearest hit: each object is asked for a hit nearer than the nearest so far, with surface
//    coordinates where it is textured or bump-mapped, so ties keep the earlier object and a
//    distance of MISS_DISTANCE or more never counts.
//  - Light transmission: the fraction of the light that reaches the point, 0 in shadow. The
//    first pass finds the nearest blocker along the path, and once a transparent object is
//    nearest, later ones no longer replace it; a blocker nearer than the light, or as near,
//    means shadow. Otherwise a second pass weakens the light by the transparency of every
//    object nearer than the light and by the length of the path's line inside it.
HitRecord plainNearestHit(const std::vector<Primitive*>& objects, Vector3 origin, Vector3 direction);
float plainLightTransmission(const std::vector<Primitive*>& objects, Vector3 point,
                             const LightPath& path);

// The object list prepared once before a render, and searched by every ray of it, from any
// number of threads. Plain spheres (neither textured nor bump-mapped) that follow each other
// in the list are tested together (SphereBatch); every other object is asked on its own.
// The answers have the bits of the plain searches: the same tests in the same list order with
// the same comparisons. The shadow search stops as soon as its answer can no longer change.
class SceneSearch {
 public:
  explicit SceneSearch(const std::vector<Primitive*>& objects);

  HitRecord nearestHit(Vector3 origin, Vector3 direction) const;
  float lightTransmission(Vector3 point, const LightPath& path) const;

 private:
  // A stretch of the object list: a batch of plain spheres, or one other object.
  struct Run {
    SphereBatch spheres;
    const Primitive* object = nullptr;  // set when the run is not a batch
  };
  std::vector<Run> runs_;
  std::vector<Primitive*> objects_;  // the list as it was, for the second shadow pass
};

}  // namespace raytrace
