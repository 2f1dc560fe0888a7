/*
 * Implements a smooth-shaded, double-sided model triangle. hit meets the ray with the plane of the
 * face normal and keeps the point only when all three signed sub-areas from weightsAt are
 * non-negative. intersect, intersectUV and findHit all build on hit, and the same weights
 * interpolate the corner normals and texture coordinates. Nothing is cached, so each call
 * recomputes the face normal from the current corners.
 */
#include "lumet/triangle/triangle.h"

#include <cmath>

namespace lumet {

using raytrace::MISS_DISTANCE;

Triangle::Triangle(Vector3 a, Vector3 b, Vector3 c, TexCoord uvA, TexCoord uvB, TexCoord uvC,
                   int32_t textureIndex, Vector3 normalA, Vector3 normalB, Vector3 normalC,
                   Vector3 color, Material material)
    : vertexA(a), vertexB(b), vertexC(c), uvA(uvA), uvB(uvB), uvC(uvC),
      textureIndex(textureIndex), textured(textureIndex != -1),
      diffuse(material.diffuse), specular(material.specular),
      transparency(material.transparency), refractiveIndex(material.refractiveIndex),
      color(color), normalA(normalA), normalB(normalB), normalC(normalC) {}

Vector3 Triangle::faceNormal() const {
  // For A (0,0,0), B (1,0,0), C (0,1,0), cross((-1,1,0), (-1,0,0)) is (0,0,1), so
  // counter-clockwise corners face +z.
  const Vector3 n = cross(vertexC - vertexB, vertexA - vertexB);
  return n / std::sqrt(dot(n, n));
}

Triangle::Weights Triangle::weightsAt(Vector3 n, Vector3 P) const {
  // Signed sub-areas opposite each corner; all non-negative exactly when P is inside or on
  // the border, so edges and corners count as hits.
  Weights w;
  w.a = 0.5f * dot(n, cross(vertexB - P, vertexC - P));
  w.b = 0.5f * dot(n, cross(vertexC - P, vertexA - P));
  w.c = 0.5f * dot(n, cross(vertexA - P, vertexB - P));
  // Dividing by this sum rather than a separately computed area keeps the interpolation weights
  // summing to one despite rounding.
  w.sum = w.c + (w.a + w.b);
  return w;
}

Vector3 Triangle::interpolatedNormal(const Weights& w) const {
  return (w.a * normalA + w.b * normalB + w.c * normalC) / w.sum;
}

TexCoord Triangle::interpolatedUV(const Weights& w) const {
  return {(w.a * uvA.u + w.b * uvB.u + w.c * uvC.u) / w.sum,
          (w.a * uvA.v + w.b * uvB.v + w.c * uvC.v) / w.sum};
}

float Triangle::hit(Vector3 origin, Vector3 direction, Weights& weights) const {
  // The face normal follows the corners, not the ray, so the weights have the same signs
  // seen from either side: the triangle is double-sided.
  const Vector3 n = faceNormal();
  const float den = dot(direction, n);
  // A ray parallel to the plane never meets it.
  if (den == 0.0f) return MISS_DISTANCE;
  // t solves dot(n, origin + t*direction) = dot(n, vertexA); for example, origin (0,0,5),
  // direction (0,0,-1), n (0,0,1) and A at z 0 give t = (0-5)/-1 = 5.
  const float t = (dot(n, vertexA) - dot(n, origin)) / den;
  // Also rejects NaN from a triangle without area.
  if (!(t > 0.0f)) return MISS_DISTANCE;
  weights = weightsAt(n, origin + t * direction);
  // The negated tests also reject NaN weights.
  if (!(weights.a >= 0.0f) || !(weights.b >= 0.0f) || !(weights.c >= 0.0f)) return MISS_DISTANCE;
  return t;
}

float Triangle::intersect(Vector3 origin, Vector3 direction) const {
  Weights weights;
  return hit(origin, direction, weights);
}

float Triangle::intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const {
  Weights weights;
  const float t = hit(origin, direction, weights);
  // On a miss uv is left as the caller passed it.
  if (t != MISS_DISTANCE) uv = interpolatedUV(weights);
  return t;
}

HitRecord Triangle::findHit(Vector3 origin, Vector3 direction, bool withUV, float limit) const {
  HitRecord record;
  record.surface = this;
  Weights weights;
  const float t = hit(origin, direction, weights);
  // A hit at or beyond limit returns the record with only its surface written.
  if (!(t < limit) || t == MISS_DISTANCE) return record;
  record.distance = t;
  record.normal = interpolatedNormal(weights);
  if (withUV) record.uv = interpolatedUV(weights);
  return record;
}

float Triangle::chordLength(Vector3, Vector3) const { return -1.0f; }

void Triangle::rotate(const Matrix3& M) {
  vertexA = M * vertexA;
  vertexB = M * vertexB;
  vertexC = M * vertexC;
  // The corner normals turn with the corners so shading follows the turned shape; translate leaves
  // them alone, since directions do not move.
  normalA = M * normalA;
  normalB = M * normalB;
  normalC = M * normalC;
}

void Triangle::translate(Vector3 offset) {
  vertexA = vertexA + offset;
  vertexB = vertexB + offset;
  vertexC = vertexC + offset;
}

void Triangle::normalAt(Vector3 point, Vector3& normal) const {
  // The weights come from the current corners, so an earlier rotate or translate is taken into
  // account.
  normal = interpolatedNormal(weightsAt(faceNormal(), point));
}

TexCoord Triangle::uvAt(Vector3 point) const {
  return interpolatedUV(weightsAt(faceNormal(), point));
}

// uv is unused: the tangents are constant over the whole triangle.
void Triangle::tangentsAt(TexCoord, TangentPair& tangents) const {
  const Vector3 e1 = vertexA - vertexC;
  const Vector3 e2 = vertexB - vertexC;
  const float du1 = uvA.u - uvC.u, dv1 = uvA.v - uvC.v;
  const float du2 = uvB.u - uvC.u, dv2 = uvB.v - uvC.v;
  // D is the determinant of the texture-coordinate differences. The two lines below solve e1 =
  // du1*T + dv1*B and e2 = du2*T + dv2*B for T and B.
  const float D = du1 * dv2 - du2 * dv1;
  if (D == 0.0f) {
    // Texture coordinates that span no area define no directions.
    tangents = TangentPair{};
    return;
  }
  tangents.first = (dv2 * e1 - dv1 * e2) / D;
  tangents.second = (du1 * e2 - du2 * e1) / D;
}

Vector3& Triangle::getColor(Vector3& out) const { return out = color; }

}  // namespace lumet
