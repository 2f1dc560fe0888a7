#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumet/assets/obj_material.h"
#include "raytrace/types.h"

namespace lumet {

using raytrace::TexCoord;
using raytrace::Vector3;

// One triangle of a model. Indices are 1-based as in the file; -1 where the face gave none.
struct ObjTriangle {
  int32_t vertexIndex[3] = {-1, -1, -1};    // into ObjModel::vertices, corner order
  int32_t normalIndex[3] = {-1, -1, -1};    // into ObjModel::normals
  int32_t texCoordIndex[3] = {-1, -1, -1};  // into ObjModel::texCoords
  int32_t facetNormalIndex = 0;             // into ObjModel::facetNormals, set by computeFacetNormals
};

// A named group of triangles that share one material.
struct ObjGroup {
  std::string name;                      // as written after "g"; "default" for faces before any "g"
  uint32_t triangleCount = 0;            // entries of triangleIndices in use
  std::vector<uint32_t> triangleIndices; // into ObjModel::triangles, file order; sized by the first pass
  uint32_t materialIndex = 0;            // into ObjModel::materials
  ObjGroup* next = nullptr;              // the next older group; owned by the model
};

// A model as read from an OBJ file. Every array is allocated once at its final size; the
// vertex, normal, texture-coordinate and facet-normal arrays are 1-based (element 0 unused),
// so the file's indices address them directly. An absent array is empty.
struct ObjModel {
  std::string path;             // the file read; the material library is looked up beside it
  std::string materialLibrary;  // file name of the last material-library statement; empty for none

  uint32_t vertexCount = 0;
  std::vector<Vector3> vertices;  // vertexCount + 1 entries

  uint32_t normalCount = 0;
  std::vector<Vector3> normals;  // normalCount + 1 entries, or empty when there are none

  uint32_t texCoordCount = 0;
  std::vector<TexCoord> texCoords;  // texCoordCount + 1 (u, v) pairs, or empty when there are none

  uint32_t facetNormalCount = 0;
  std::vector<Vector3> facetNormals;  // facetNormalCount + 1 unit normals, filled by computeFacetNormals

  uint32_t triangleCount = 0;
  std::vector<ObjTriangle> triangles;  // 0-based, file order

  uint32_t materialCount = 0;
  std::vector<ObjMaterial> materials;  // 0-based; element 0 is "default"; empty without a library

  uint32_t groupCount = 0;
  ObjGroup* groups = nullptr;  // the newest group first; each links to the next older one
  std::vector<std::unique_ptr<ObjGroup>> groupStorage;  // owns the groups, oldest first
};

}  // namespace lumet
