#include "corvel/contact_tests.h"

namespace corvel {

bool testVertexFace(const Vector3& f1, const Vector3& f2, const Vector3& f3, const Vector3& v,
                    const Vector3& g, PairContact& contact) {
  Vector3 n = cross(f3 - f2, f1 - f2);
  normalizeVector(n);
  // The vertex has not crossed the face plane while it is on its own centre's side.
  if (dot(n, v - f1) * dot(n, g - f1) > 0.0f) return false;
  const float e = dot(n, g - v);
  if (e == 0.0f) return false;
  const float s = (dot(n, f1) - dot(n, v)) / e;
  if (s < 0.0f || s > 1.0f) return false;
  const Vector3 x = v + s * (g - v);
  const Vector3 a = f1 - x, b = f2 - x, c = f3 - x;
  // Zero counts as inside, so a point on an edge of the face is a hit.
  if (dot(n, cross(b, c)) < 0.0f || dot(n, cross(c, a)) < 0.0f || dot(n, cross(a, b)) < 0.0f) return false;
  if (dot(n, g - v) < 0.0f) n = -n;
  contact.normal = n;
  contact.point = x;
  contact.hasPlane = true;
  return true;
}

bool testEdgeEdge(const Vector3& p0, const Vector3& p1, const Vector3& g, const Vector3& q0,
                  const Vector3& q1, PairContact& contact) {
  contact.hasPlane = false;
  Vector3 m = cross(g - p1, p0 - p1);
  normalizeVector(m);
  const Vector3 d1 = p1 - p0;
  const Vector3 d2 = q1 - q0;
  contact.normal = cross(d1, d2);
  normalizeVector(contact.normal);
  const float e = dot(d2, m);
  if (e == 0.0f) return false;
  const float s = (dot(p0, m) - dot(q0, m)) / e;
  if (s < 0.0f || s > 1.0f) return false;
  const Vector3 x = q0 + s * d2;
  if (dot(m, cross(p1 - x, g - x)) < 0.0f || dot(m, cross(g - x, p0 - x)) < 0.0f ||
      dot(m, cross(p0 - x, p1 - x)) < 0.0f) {
    return false;
  }
  contact.point = x;
  return true;
}

namespace {

// True when all three corners lie strictly on one side of the plane through origin with normal n.
bool allOnOneSide(const Vector3& n, const Vector3& origin, const Vector3 corners[3]) {
  const float d0 = dot(n, corners[0] - origin);
  const float d1 = dot(n, corners[1] - origin);
  const float d2 = dot(n, corners[2] - origin);
  return (d0 < 0.0f && d1 < 0.0f && d2 < 0.0f) || (d0 > 0.0f && d1 > 0.0f && d2 > 0.0f);
}

}  // namespace

bool trianglesStraddle(const Vector3 a[3], const Vector3 b[3]) {
  const Vector3 normalA = cross(a[1] - a[0], a[2] - a[0]);
  if (allOnOneSide(normalA, a[0], b)) return false;
  const Vector3 normalB = cross(b[1] - b[0], b[2] - b[0]);
  return !allOnOneSide(normalB, b[0], a);
}

}  // namespace corvel
