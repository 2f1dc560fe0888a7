#include "lumet/assets/model_conversion.h"

#include <cmath>
#include <cstdio>

#include "lumet/assets/texture_loading.h"
#include "raytrace/scene.h"

namespace lumet {

using raytrace::textures;

namespace {

// What the conversion uses of the model: the two render modes, both on at the start.
struct RenderMode {
  bool smooth = true;   // corner normals from the model's normals
  bool texture = true;  // texture coordinates and textures
};

// The group's material; the default values when the model has no such material (no
// material library at all, for one).
const ObjMaterial& groupMaterial(const ObjModel& model, const ObjGroup& group) {
  static const ObjMaterial defaults;
  return group.materialIndex < model.materials.size() ? model.materials[group.materialIndex]
                                                      : defaults;
}

// The texture index for a group's triangles: -1 without a texture map, and -1 as well when
// the map failed to load, so that such triangles keep their base colour instead of being
// sampled from a texture without pixels. The record is registered either way.
int32_t groupTexture(const ObjMaterial& material, const RenderMode& mode) {
  if (!mode.texture || material.textureFile.empty()) return -1;
  const int index = loadTexture(material.textureFile);
  return textures[static_cast<size_t>(index)]->hasPixels() ? index : -1;
}

bool validIndex(int32_t index, uint32_t count) {
  return index >= 1 && static_cast<uint32_t>(index) <= count;
}

// Corner normals: the model's normals when smooth; the face's own normal otherwise, and for
// a corner whose index does not name a normal (a triangle that uses one vertex twice keeps
// its old index there).
void cornerNormals(const ObjModel& model, const ObjTriangle& triangle, const Vector3 corners[3],
                   const RenderMode& mode, Vector3 normals[3]) {
  Vector3 face = cross(corners[1] - corners[0], corners[2] - corners[0]);
  normalize(face);
  for (int c = 0; c < 3; ++c) {
    const int32_t index = triangle.normalIndex[c];
    normals[c] = mode.smooth && validIndex(index, model.normalCount) ? model.normals[index] : face;
  }
}

// Texture coordinates and texture index: untextured (all (0, 0), -1) when the first corner
// has no texture coordinate, or any corner's index names none.
int32_t cornerTexCoords(const ObjModel& model, const ObjTriangle& triangle, int32_t texture,
                        const RenderMode& mode, TexCoord uvs[3]) {
  const int32_t* index = triangle.texCoordIndex;
  if (!mode.texture || index[0] < 0 || !validIndex(index[0], model.texCoordCount) ||
      !validIndex(index[1], model.texCoordCount) || !validIndex(index[2], model.texCoordCount)) {
    uvs[0] = uvs[1] = uvs[2] = TexCoord{};
    return -1;
  }
  for (int c = 0; c < 3; ++c) uvs[c] = model.texCoords[index[c]];
  return texture;
}

std::unique_ptr<Triangle> makeTriangle(const ObjModel& model, const ObjTriangle& triangle,
                                       const ObjMaterial& material, int32_t texture,
                                       const RenderMode& mode) {
  Vector3 corners[3];
  for (int c = 0; c < 3; ++c) corners[c] = model.vertices[triangle.vertexIndex[c]];
  Vector3 normals[3];
  cornerNormals(model, triangle, corners, mode, normals);
  TexCoord uvs[3];
  const int32_t textureIndex = cornerTexCoords(model, triangle, texture, mode, uvs);
  const Vector3 color{material.ambient[0], material.ambient[1], material.ambient[2]};
  return std::make_unique<Triangle>(corners[0], corners[1], corners[2], uvs[0], uvs[1], uvs[2],
                                    textureIndex, normals[0], normals[1], normals[2], color,
                                    TRIANGLE_MATERIAL);
}

}  // namespace

rayObjectLoader& glmDraw(rayObjectLoader& object) {
  const ObjModel& model = *object.model;
  RenderMode mode;
  if (model.normals.empty()) {
    std::printf("glmDraw() warning: smooth render mode requested with no normals defined.\n");
    mode.smooth = false;
  }
  if (mode.texture && model.texCoords.empty()) {
    std::printf(
        "glmDraw() warning: texture render mode requested with no texture coordinates defined.\n");
    mode.texture = false;
  }
  std::vector<std::unique_ptr<Triangle>> triangles;
  triangles.reserve(model.triangleCount);
  for (const ObjGroup* group = model.groups; group != nullptr; group = group->next) {
    const ObjMaterial& material = groupMaterial(model, *group);
    const int32_t texture = groupTexture(material, mode);
    for (uint32_t i = 0; i < group->triangleCount; ++i) {
      const ObjTriangle& triangle = model.triangles[group->triangleIndices[i]];
      triangles.push_back(makeTriangle(model, triangle, material, texture, mode));
    }
  }
  object.setTriangles(std::move(triangles));
  object.rebuildTree();
  return object;
}

}  // namespace lumet
