/*
 * Builds, for one body in its current pose, each face's world corners and planes, then the contact
 * and edge planes the narrow phase tests against. computeFacePlanes fills the corners that
 * computeFaceContacts reads, so computeFaceGeometry runs them in that order.
 */
#include "corvel/face_geometry.h"

namespace corvel {

namespace {

// The operand order matches testEdgeEdge's cross(g − p1, p0 − p1) and dot(p0, m) with p0 = start,
// p1 = end, g = centre, so both give the same bits.
EdgePlane edgePlane(const Vector3& start, const Vector3& end, const Vector3& centre) {
  EdgePlane edge;
  edge.direction = end - start;
  edge.normal = cross(centre - end, start - end);
  normalizeVector(edge.normal);
  edge.offset = dot(start, edge.normal);
  return edge;
}

}  // namespace

void computeFacePlanes(const RigidBody& body, FacePlanes& planes) {
  const size_t faces = body.faces.size();
  planes.corners.resize(3 * faces);
  planes.spanNormal.resize(faces);
  planes.outwardNormal.resize(faces);
  for (size_t f = 0; f < faces; ++f) {
    const MeshFace& face = body.faces[f];
    Vector3* c = &planes.corners[3 * f];
    for (int k = 0; k < 3; ++k) c[k] = body.worldVertices[face.vertex[k]];
    const Vector3 span = cross(c[1] - c[0], c[2] - c[0]);
    planes.spanNormal[f] = span;
    Vector3 outward = span;
    normalizeVector(outward);
    // The sign follows the first corner's worldOffsets entry rather than the winding of the face.
    if (dot(body.worldOffsets[face.vertex[0]], outward) < 0.0f) outward = -outward;
    planes.outwardNormal[f] = outward;
  }
}

void computeFaceContacts(const RigidBody& body, const FacePlanes& planes, FaceContacts& contacts) {
  const size_t faces = body.faces.size();
  contacts.contactNormal.resize(faces);
  contacts.contactOffset.resize(faces);
  contacts.edges.resize(3 * faces);
  for (size_t f = 0; f < faces; ++f) {
    const Vector3* c = &planes.corners[3 * f];
    // Same operands as testVertexFace's cross(f3 − f2, f1 − f2); it is not turned here, because
    // that test turns it toward the other centre.
    Vector3 n = cross(c[2] - c[1], c[0] - c[1]);
    normalizeVector(n);
    contacts.contactNormal[f] = n;
    contacts.contactOffset[f] = dot(n, c[0]);
    for (int e = 0; e < 3; ++e) contacts.edges[3 * f + e] = edgePlane(c[EDGE_START[e]], c[EDGE_END[e]], body.position);
  }
}

void computeFaceGeometry(const RigidBody& body, FaceGeometry& geometry) {
  computeFacePlanes(body, geometry.planes);
  computeFaceContacts(body, geometry.planes, geometry.contacts);
}

}  // namespace corvel
