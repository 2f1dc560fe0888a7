#include "raytrace/sphere.h"

#include <cmath>

namespace raytrace {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 6.28318530717958f;
}  // namespace

Sphere::Sphere(float radius, Vector3 center, Vector3 color, Material material)
    : center(center),
      radius(radius),
      diffuse(material.diffuse),
      specular(material.specular),
      transparency(material.transparency),
      refractiveIndex(material.refractiveIndex),
      color(color) {}

bool Sphere::roots(Vector3 origin, Vector3 direction, float& farRoot, float& nearRoot) const {
  const Vector3 d = origin - center;
  // The quadratic's leading coefficient is 1 because the direction is of unit length.
  const float b = 2.0f * dot(direction, d);
  const float c = dot(d, d) - radius * radius;
  const float disc = b * b - 4.0f * c;
  if (!(disc >= 0.0f)) return false;  // negative or not a number
  const float s = std::sqrt(disc);
  farRoot = (s - b) / 2.0f;
  nearRoot = (-b - s) / 2.0f;
  return true;
}

float Sphere::nearestRoot(Vector3 origin, Vector3 direction) const {
  float t1, t2;
  if (!roots(origin, direction, t1, t2)) return MISS_DISTANCE;
  if (!(t1 > 0.0f) && !(t2 > 0.0f)) return MISS_DISTANCE;
  return t2 < 0.0f ? t1 : t2;  // from inside, the far root; on the surface t2 may be 0
}

float Sphere::intersect(Vector3 origin, Vector3 direction) const {
  return nearestRoot(origin, direction);
}

float Sphere::intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const {
  const float t = nearestRoot(origin, direction);
  if (t == MISS_DISTANCE) return t;
  Vector3 q = origin + t * direction - center;
  normalize(q);
  const float phi = std::acos(dot(poleAxis, q));
  uv.v = 1.0f - phi / PI;
  const float sinPhi = std::sin(phi);
  if (sinPhi == 0.0f) return t;  // at a pole u is undefined and left as it was
  const float theta = std::acos(dot(seamAxis, q) / sinPhi) / TWO_PI;
  uv.u = dot(cross(poleAxis, seamAxis), q) > 0.0f ? theta : 1.0f - theta;
  return t;
}

float Sphere::chordLength(Vector3 origin, Vector3 direction) const {
  float t1, t2;
  if (!roots(origin, direction, t1, t2)) return -1.0f;
  return std::fabs(t1 - t2);
}

void Sphere::rotate(const Matrix3& M) {
  center = M * center;
  if (textured || bumpMapped) {
    poleAxis = M * poleAxis;
    seamAxis = M * seamAxis;
  }
}

void Sphere::translate(Vector3 offset) { center = center + offset; }

void Sphere::normalAt(Vector3 point, Vector3& normal) const { normal = point - center; }

void Sphere::tangentsAt(TexCoord uv, TangentPair& tangents) const {
  // Derivatives by v and by u of (sin pi.v sin 2pi.u, cos pi.v, sin pi.v cos 2pi.u): a sphere
  // with its pole on +y and the u = 0 meridian toward +z, whatever the sphere's own axes.
  constexpr float pi = 3.1415927f;
  const float su = std::sin(2.0f * pi * uv.u), cu = std::cos(2.0f * pi * uv.u);
  const float sv = std::sin(pi * uv.v), cv = std::cos(pi * uv.v);
  tangents.first = {su * cv, -sv, cv * cu};
  tangents.second = {sv * cu, 0.0f, -sv * su};
}

Vector3& Sphere::getColor(Vector3& out) const { return out = color; }

}  // namespace raytrace
