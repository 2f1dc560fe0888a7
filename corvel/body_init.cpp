#include "corvel/body_init.h"

#include <cmath>

namespace corvel {

namespace {

// The six distinct elements of a symmetric inertia tensor.
struct InertiaTensor {
  float xx = 0.0f, yy = 0.0f, zz = 0.0f;  // moments about the x, y, z axes (mass · length²)
  float xy = 0.0f, xz = 0.0f, yz = 0.0f;  // products of inertia, with their minus sign
};

// The plain average of the vertices, accumulated in vertex order.
Vector3 vertexCentroid(const std::vector<Vector3>& vertices) {
  const float weight = 1.0f / static_cast<float>(vertices.size());
  Vector3 centroid;
  for (const Vector3& v : vertices) centroid = centroid + weight * v;
  return centroid;
}

InertiaTensor pointMassTensor(const std::vector<Vector3>& offsets, float vertexMass) {
  InertiaTensor t;
  const float m = vertexMass;
  for (const Vector3& o : offsets) {
    t.xx += m * (o.y * o.y + o.z * o.z);
    t.yy += m * (o.x * o.x + o.z * o.z);
    t.zz += m * (o.x * o.x + o.y * o.y);
    t.xy -= m * o.x * o.y;
    t.xz -= m * o.x * o.z;
    t.yz -= m * o.y * o.z;
  }
  return t;
}

// Adjugate over determinant, cofactors in double; the determinant is rounded to float before
// its reciprocal is taken. False when the tensor is singular or the inverse is not finite.
bool invertTensor(const InertiaTensor& t, Matrix3& inverse) {
  const double a = t.xx, b = t.xy, c = t.xz, d = t.yy, e = t.yz, f = t.zz;
  const float det = static_cast<float>(a * d * f + 2.0 * b * e * c - a * e * e - d * c * c - f * b * b);
  if (det == 0.0f || !std::isfinite(det)) return false;
  const double invDet = 1.0f / det;
  // The tensor is symmetric, so the adjugate is too.
  const double cof[9] = {d * f - e * e, c * e - b * f, b * e - c * d,
                         c * e - b * f, a * f - c * c, b * c - a * e,
                         b * e - c * d, b * c - a * e, a * d - b * b};
  for (int i = 0; i < 9; ++i) {
    inverse.m[i] = static_cast<float>(cof[i] * invDet);
    if (!std::isfinite(inverse.m[i])) return false;
  }
  return true;
}

}  // namespace

bool initBody(RigidBody& body, const std::vector<Vector3>& vertices, std::vector<MeshFace> faces,
              float inverseMass, const Vector3& velocity, const Matrix3& orientation,
              const Vector3& angularMomentum, const OrientedBox& box, unsigned listName,
              std::string& error) {
  if (vertices.empty()) {
    error = "the mesh has no vertices, so it has no centre of mass";
    return false;
  }
  const int count = static_cast<int>(vertices.size());
  body.position = {};
  body.force = {};
  body.torque = {};
  body.box = box;
  body.displayList = listName;
  body.faceCount = static_cast<int>(faces.size());
  body.faces = std::move(faces);
  body.vertexCount = count;
  body.inverseMass = inverseMass;
  body.velocity = velocity;
  body.orientation = orientation;
  body.angularMomentum = angularMomentum;
  body.worldVertices = vertices;

  body.position = vertexCentroid(vertices);
  body.meshCentroid = body.position;
  body.bodyVertices.assign(count, Vector3{});
  for (int i = 0; i < count; ++i) body.bodyVertices[i] = vertices[i] - body.position;
  body.worldOffsets = body.bodyVertices;

  body.inverseInertiaBody = Matrix3{};
  if (inverseMass != 0.0f) {
    const float vertexMass = (1.0f / inverseMass) / static_cast<float>(count);
    if (!invertTensor(pointMassTensor(body.bodyVertices, vertexMass), body.inverseInertiaBody)) {
      error = "the inertia tensor is singular (all vertices on one line or at one point)";
      return false;
    }
  }
  body.inverseInertiaWorld =
      multiply(orientation, multiply(body.inverseInertiaBody, transpose(orientation)));
  body.angularVelocity = transformVector(body.inverseInertiaWorld, angularMomentum);
  return true;
}

}  // namespace corvel
