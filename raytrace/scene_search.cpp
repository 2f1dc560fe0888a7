#include "raytrace/scene_search.h"

#include <cmath>
#include <typeinfo>

#include "raytrace/scene.h"

namespace raytrace {

namespace {

// Asks one object for a hit nearer than limit, with surface coordinates where it needs them.
HitRecord findHitIn(const Primitive& object, Vector3 origin, Vector3 direction, float limit) {
  const bool needsUV = object.isTextured() || object.isBumpMapped();
  return object.findHit(origin, direction, needsUV, limit);
}

// The record a plain sphere's own search writes for a hit at distance t.
HitRecord sphereHit(const Sphere& sphere, Vector3 origin, Vector3 direction, float t) {
  HitRecord hit;
  hit.surface = &sphere;
  hit.distance = t;
  sphere.normalAt(origin + t * direction, hit.normal);
  return hit;
}

// The second pass of the light transmission, from the shadow ray's origin.
float fractionPastBlockers(const std::vector<Primitive*>& objects, Vector3 point,
                           const LightPath& path, Vector3 origin) {
  float fraction = 1.0f;
  for (const Primitive* object : objects) {
    const HitRecord hit = object->findHit(origin, path.direction, false, path.distance);
    if (!(hit.distance < path.distance)) continue;
    fraction *= hit.surface->getTransparency();
    // From the point itself, through the part that was hit.
    const float chord = hit.surface->chordLength(point, path.direction);
    if (chord != -1.0f) fraction *= std::exp(-0.2f * (chord * chord));
  }
  return fraction;
}

Vector3 shadowRayOrigin(Vector3 point, const LightPath& path) {
  return point + RAY_EPSILON * path.direction;
}

}  // namespace

LightPath pathToLight(Vector3 point, Vector3 lightPosition) {
  LightPath path;
  path.offset = lightPosition - point;
  path.distance = std::sqrt(dot(path.offset, path.offset));
  path.direction = path.offset / path.distance;
  return path;
}

HitRecord plainNearestHit(const std::vector<Primitive*>& objects, Vector3 origin,
                          Vector3 direction) {
  HitRecord nearest;
  for (const Primitive* object : objects) {
    const HitRecord hit = findHitIn(*object, origin, direction, nearest.distance);
    if (hit.distance < nearest.distance) nearest = hit;
  }
  return nearest;
}

float plainLightTransmission(const std::vector<Primitive*>& objects, Vector3 point,
                             const LightPath& path) {
  const Vector3 origin = shadowRayOrigin(point, path);
  float nearest = MISS_DISTANCE;
  float blockerTransparency = 0.0f;
  for (const Primitive* object : objects) {
    const HitRecord hit = object->findHit(origin, path.direction, false, nearest);
    if (hit.distance < nearest && blockerTransparency == 0.0f) {
      nearest = hit.distance;
      blockerTransparency = hit.surface->getTransparency();
    }
  }
  if (path.distance >= nearest) return 0.0f;
  return fractionPastBlockers(objects, point, path, origin);
}

SceneSearch::SceneSearch(const std::vector<Primitive*>& objects) : objects_(objects) {
  for (const Primitive* object : objects) {
    // Exactly a Sphere: a class derived from it may answer differently.
    const bool plainSphere = typeid(*object) == typeid(Sphere) && !object->isTextured() &&
                             !object->isBumpMapped();
    if (!plainSphere) {
      runs_.push_back(Run{{}, object});
      continue;
    }
    if (runs_.empty() || runs_.back().object != nullptr) runs_.emplace_back();
    runs_.back().spheres.add(static_cast<const Sphere&>(*object));
  }
}

HitRecord SceneSearch::nearestHit(Vector3 origin, Vector3 direction) const {
  HitRecord nearest;
  // A sphere of a batch that is nearest so far: its record is written only once it has won.
  const Sphere* nearestSphere = nullptr;
  for (const Run& run : runs_) {
    if (run.object != nullptr) {
      const HitRecord hit = findHitIn(*run.object, origin, direction, nearest.distance);
      if (hit.distance < nearest.distance) {
        nearest = hit;
        nearestSphere = nullptr;
      }
      continue;
    }
    run.spheres.visitDistances(origin, direction, [&](int index, float t) {
      if (t < nearest.distance) {
        nearest.distance = t;
        nearestSphere = &run.spheres.sphere(index);
      }
      return false;
    });
  }
  if (nearestSphere != nullptr) return sphereHit(*nearestSphere, origin, direction, nearest.distance);
  return nearest;
}

float SceneSearch::lightTransmission(Vector3 point, const LightPath& path) const {
  const Vector3 origin = shadowRayOrigin(point, path);
  float nearest = MISS_DISTANCE;
  // Called with each object's distance in list order; true once the answer is settled. The
  // nearest distance only ever falls, so a blocker as near as the light means shadow; and
  // a transparent nearest blocker is never replaced, so the second pass decides.
  float answer = 1.0f;
  auto settles = [&](float t, float transparency) {
    if (!(t < nearest)) return false;
    nearest = t;
    if (path.distance >= nearest) {
      answer = 0.0f;
      return true;
    }
    if (transparency == 0.0f) return false;
    answer = fractionPastBlockers(objects_, point, path, origin);
    return true;
  };
  for (const Run& run : runs_) {
    if (run.object != nullptr) {
      const HitRecord hit = run.object->findHit(origin, path.direction, false, nearest);
      if (hit.distance < nearest && settles(hit.distance, hit.surface->getTransparency())) {
        return answer;
      }
      continue;
    }
    const SphereBatch& batch = run.spheres;
    const bool settled = batch.visitDistances(origin, path.direction, [&](int index, float t) {
      return settles(t, batch.transparency(index));
    });
    if (settled) return answer;
  }
  // No blocker as near as the light, and every nearest one opaque: then every object is at
  // least as far as the light, and the second pass would leave the fraction at 1.
  return 1.0f;
}

}  // namespace raytrace
