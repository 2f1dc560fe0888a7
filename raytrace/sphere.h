#pragma once

#include "raytrace/material.h"
#include "raytrace/primitive.h"

namespace raytrace {

class Sphere : public Primitive {
 public:
  Sphere(float radius, Vector3 center, Vector3 color, Material material);

  float intersect(Vector3 origin, Vector3 direction) const override;
  float intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const override;
  float chordLength(Vector3 origin, Vector3 direction) const override;
  void rotate(const Matrix3& M) override;
  void translate(Vector3 offset) override;
  void normalAt(Vector3 point, Vector3& normal) const override;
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

  Vector3 center;
  Vector3 poleAxis;            // unit vector from the centre toward the pole, where v = 1
  Vector3 seamAxis;            // unit vector perpendicular to poleAxis, toward the u = 0 meridian
  float radius;
  float diffuse;
  float specular;
  float transparency;
  bool textured = false;
  bool bumpMapped = false;
  float refractiveIndex;
  int32_t textureIndex = -1;  // colour texture in the texture list; -1 is none
  int32_t bumpIndex = -1;     // bump map in the texture list; -1 is none
  Vector3 color;              // base colour, 0 to 1 per channel

 private:
  // The two roots of the ray's line with the sphere; false if the line misses it.
  bool roots(Vector3 origin, Vector3 direction, float& farRoot, float& nearRoot) const;
  float nearestRoot(Vector3 origin, Vector3 direction) const;
};

}  // namespace raytrace
