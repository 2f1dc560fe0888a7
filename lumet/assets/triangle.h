#pragma once

#include "primitive.h"
#include "sphere.h"  // Material

// The material of every triangle that the model conversion makes: diffuse only, and a
// diffuse factor above 1 so that fully lit surfaces reach full brightness.
constexpr Material TRIANGLE_MATERIAL{1.2f, 0.0f, 0.0f, 0.0f};

// One smooth-shaded, double-sided triangle of a model. A hit interpolates the corner normals
// and keeps the result for normalAt, so the normal must be asked for right after the search
// that found the triangle and before the next ray meets it.
class Triangle : public Primitive {
 public:
  Triangle() = default;
  Triangle(Vector3 a, Vector3 b, Vector3 c, TexCoord uvA, TexCoord uvB, TexCoord uvC,
           int32_t textureIndex, Vector3 normalA, Vector3 normalB, Vector3 normalC, Vector3 color,
           Material material);

  float intersect(Vector3 origin, Vector3 direction) const override;
  float intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const override;
  // A triangle encloses no volume: always -1.
  float chordLength(Vector3 origin, Vector3 direction) const override;
  void rotate(const Matrix3& M) override;
  void translate(Vector3 offset) override;
  // The normal interpolated at the latest hit; point is ignored. Not of unit length.
  void normalAt(Vector3 point, Vector3& normal) const override;
  // first: the direction in which u grows; second: the one in which v grows.
  void tangentsAt(TexCoord uv, TangentPair& tangents) const override;
  Vector3& getColor(Vector3& out) const override;
  float getDiffuse() const override { return diffuse; }
  float getSpecular() const override { return specular; }
  float getTransparency() const override { return transparency; }
  float getRefractiveIndex() const override { return refractiveIndex; }
  int getTextureIndex() const override { return textureIndex; }
  int getBumpIndex() const override { return bumpIndex; }
  bool isTextured() const override { return textured; }
  bool isBumpMapped() const override { return bumpMapped; }

  Vector3 vertexA, vertexB, vertexC;  // corners; counter-clockwise order gives the face normal
  TexCoord uvA, uvB, uvC;             // texture coordinates at the corners, 0 to 1
  int32_t textureIndex = -1;          // colour texture in the texture list; -1 is none
  bool textured = false;              // textureIndex was not -1 at construction
  bool bumpMapped = false;            // triangles have no bump map
  float diffuse = 0.0f;               // diffuse coefficient
  float specular = 0.0f;              // weight of the highlight and the mirror-reflected colour
  float transparency = 0.0f;          // weight of the refracted colour; 0 is opaque
  float refractiveIndex = 0.0f;       // index of refraction of the inside
  int32_t bumpIndex = -1;             // always -1: no bump map
  Vector3 color;                      // base colour, 0 to 1 per channel
  Vector3 normalA, normalB, normalC;  // unit vertex normals at the corners
  mutable Vector3 hitNormal;          // normal interpolated at the latest hit; written by searches

 private:
  // Distance to the hit, MISS_DISTANCE on a miss; on a hit also the corner weights (signed
  // sub-areas) and their sum.
  float hit(Vector3 origin, Vector3 direction, float& wA, float& wB, float& wC, float& sum) const;
};
