#pragma once

#include "raytrace/material.h"
#include "raytrace/primitive.h"

namespace lumet {

using raytrace::HitRecord;
using raytrace::Material;
using raytrace::Matrix3;
using raytrace::Primitive;
using raytrace::TangentPair;
using raytrace::TexCoord;
using raytrace::Vector3;

// The material of every triangle that the model conversion makes: diffuse only, and a
// diffuse factor above 1 so that fully lit surfaces reach full brightness.
constexpr Material TRIANGLE_MATERIAL{1.2f, 0.0f, 0.0f, 0.0f};

// One smooth-shaded, double-sided triangle of a model: its normal at a point interpolates the
// corner normals by the point's sub-areas. It keeps no state from one ray to the next.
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
  // The corner normals interpolated at a point of the triangle. Not of unit length.
  void normalAt(Vector3 point, Vector3& normal) const override;
  // The corner texture coordinates interpolated at a point of the triangle.
  TexCoord uvAt(Vector3 point) const;
  // Unit normal of the corner order A, B, C taken counter-clockwise; NaN without area.
  Vector3 faceNormal() const;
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
  HitRecord findHit(Vector3 origin, Vector3 direction, bool withUV, float limit) const override;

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

 private:
  // Signed sub-areas of a point opposite each corner, and their sum.
  struct Weights {
    float a, b, c, sum;
  };
  // Distance to the hit, MISS_DISTANCE on a miss; on a hit also the weights of the hit point.
  float hit(Vector3 origin, Vector3 direction, Weights& weights) const;
  // The face normal n of the corner order, the sub-areas of P measured along n.
  Weights weightsAt(Vector3 n, Vector3 P) const;
  Vector3 interpolatedNormal(const Weights& w) const;
  TexCoord interpolatedUV(const Weights& w) const;
};

}  // namespace lumet
