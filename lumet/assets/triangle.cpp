#include "triangle.h"

#include <cmath>

Triangle::Triangle(Vector3 a, Vector3 b, Vector3 c, TexCoord uvA, TexCoord uvB, TexCoord uvC,
                   int32_t textureIndex, Vector3 normalA, Vector3 normalB, Vector3 normalC,
                   Vector3 color, Material material)
    : vertexA(a), vertexB(b), vertexC(c), uvA(uvA), uvB(uvB), uvC(uvC),
      textureIndex(textureIndex), textured(textureIndex != -1),
      diffuse(material.diffuse), specular(material.specular),
      transparency(material.transparency), refractiveIndex(material.refractiveIndex),
      color(color), normalA(normalA), normalB(normalB), normalC(normalC) {}

float Triangle::hit(Vector3 origin, Vector3 direction, float& wA, float& wB, float& wC,
                    float& sum) const {
  // The face normal follows the corners, not the ray, so the weights below have the same
  // signs seen from either side: the triangle is double-sided.
  Vector3 n = cross(vertexC - vertexB, vertexA - vertexB);
  n = n / std::sqrt(dot(n, n));
  const float den = dot(direction, n);
  if (den == 0.0f) return MISS_DISTANCE;
  const float t = (dot(n, vertexA) - dot(n, origin)) / den;
  // Also rejects NaN from a triangle without area.
  if (!(t > 0.0f)) return MISS_DISTANCE;
  const Vector3 P = origin + t * direction;
  // Signed sub-areas opposite each corner; all non-negative exactly when P is inside or on
  // the border, so edges and corners count as hits.
  wA = 0.5f * dot(n, cross(vertexB - P, vertexC - P));
  wB = 0.5f * dot(n, cross(vertexC - P, vertexA - P));
  wC = 0.5f * dot(n, cross(vertexA - P, vertexB - P));
  if (!(wA >= 0.0f) || !(wB >= 0.0f) || !(wC >= 0.0f)) return MISS_DISTANCE;
  sum = wC + (wA + wB);
  hitNormal = (wA * normalA + wB * normalB + wC * normalC) / sum;
  return t;
}

float Triangle::intersect(Vector3 origin, Vector3 direction) const {
  float wA, wB, wC, sum;
  return hit(origin, direction, wA, wB, wC, sum);
}

float Triangle::intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const {
  float wA, wB, wC, sum;
  const float t = hit(origin, direction, wA, wB, wC, sum);
  if (t != MISS_DISTANCE) {
    uv.u = (wA * uvA.u + wB * uvB.u + wC * uvC.u) / sum;
    uv.v = (wA * uvA.v + wB * uvB.v + wC * uvC.v) / sum;
  }
  return t;
}

float Triangle::chordLength(Vector3, Vector3) const { return -1.0f; }

void Triangle::rotate(const Matrix3& M) {
  vertexA = M * vertexA;
  vertexB = M * vertexB;
  vertexC = M * vertexC;
  normalA = M * normalA;
  normalB = M * normalB;
  normalC = M * normalC;
}

void Triangle::translate(Vector3 offset) {
  vertexA = vertexA + offset;
  vertexB = vertexB + offset;
  vertexC = vertexC + offset;
}

void Triangle::normalAt(Vector3, Vector3& normal) const { normal = hitNormal; }

void Triangle::tangentsAt(TexCoord, TangentPair& tangents) const {
  const Vector3 e1 = vertexA - vertexC;
  const Vector3 e2 = vertexB - vertexC;
  const float du1 = uvA.u - uvC.u, dv1 = uvA.v - uvC.v;
  const float du2 = uvB.u - uvC.u, dv2 = uvB.v - uvC.v;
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
