/*
 * Stores positions and texture coordinates in append order, and returns each new element's 0-based
 * index for faces to reference. Faces go into the most recent section, so beginSection must be
 * called before the first addFace. Each face's winding is reversed, if needed, to agree with the
 * outward direction the caller passes.
 */
#include "mesh.h"

#include <algorithm>
#include <cassert>

bool formHasTexture(FaceForm form) {
  return form == FaceForm::VertexTexture || form == FaceForm::VertexTextureNormal;
}

bool formHasNormal(FaceForm form) {
  return form == FaceForm::VertexNormal || form == FaceForm::VertexTextureNormal;
}

int Mesh::addVertex(Vec3 position) {
  vertices_.push_back(position);
  return static_cast<int>(vertices_.size()) - 1;
}

int Mesh::addTexCoord(double u, double v) {
  texCoords_.push_back({u, v});
  return static_cast<int>(texCoords_.size()) - 1;
}

void Mesh::beginSection(const std::string& group, const std::string& material,
                        const std::string& smoothing, const std::string& comment) {
  sections_.push_back({group, material, comment, smoothing, {}});
}

void Mesh::addFace(std::vector<Corner> corners, FaceForm form, Vec3 outward) {
  assert(!sections_.empty());
  assert(corners.size() >= 3);
  for (const Corner& corner : corners) {
    assert(corner.vertex >= 0 && corner.vertex < static_cast<int>(vertices_.size()));
    assert(!formHasTexture(form) || corner.texCoord >= 0);
    (void)corner;
  }
  // A negative dot product means the Newell normal points against outward, and reversing the
  // corners flips it. At exactly zero the given order is kept.
  if (dot(areaNormal(corners), outward) < 0.0) std::reverse(corners.begin(), corners.end());
  sections_.back().faces.push_back({std::move(corners), form});
}

int Mesh::triangleCount() const {
  int count = 0;
  for (const Section& section : sections_)
    for (const Face& face : section.faces) count += static_cast<int>(face.corners.size()) - 2;
  return count;
}

Vec3 Mesh::areaNormal(const std::vector<Corner>& corners) const {
  Vec3 sum;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3 a = vertices_[corners[i].vertex];
    // The modulo pairs the last corner with the first, which closes the polygon before the cross
    // products are summed.
    const Vec3 b = vertices_[corners[(i + 1) % corners.size()].vertex];
    sum = sum + cross(a, b);
  }
  return sum;
}
