#pragma once

#include "raytrace/hit_record.h"
#include "raytrace/matrix3.h"
#include "raytrace/types.h"

namespace raytrace {

// Every ray-traceable object. The sixteen operations keep this order; directions passed
// in are of unit length and every query is read-only.
class Primitive {
 public:
  virtual ~Primitive() = default;

  // Distance to the nearest hit along the ray, MISS_DISTANCE on a miss.
  virtual float intersect(Vector3 origin, Vector3 direction) const = 0;
  // As intersect; on a hit also writes the surface coordinates of the hit.
  virtual float intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const = 0;
  // Length of the ray's line inside the object; -1 if the line misses it.
  virtual float chordLength(Vector3 origin, Vector3 direction) const = 0;
  virtual void rotate(const Matrix3& M) = 0;
  virtual void translate(Vector3 offset) = 0;
  // Surface normal at a point of the surface; not necessarily of unit length.
  virtual void normalAt(Vector3 point, Vector3& normal) const = 0;
  virtual void tangentsAt(TexCoord uv, TangentPair& tangents) const = 0;
  // Base colour, components from 0 to 1; writes it to out and returns out.
  virtual Vector3& getColor(Vector3& out) const = 0;
  virtual float getDiffuse() const = 0;
  virtual float getSpecular() const = 0;
  virtual float getTransparency() const = 0;
  virtual float getRefractiveIndex() const = 0;
  // Index into the texture list; -1 means none.
  virtual int getTextureIndex() const = 0;
  virtual int getBumpIndex() const = 0;
  virtual bool isTextured() const = 0;
  virtual bool isBumpMapped() const = 0;

  // The nearest hit nearer than limit, described in a record; the object is not changed.
  // withUV asks for the surface coordinates as well. A hit at limit or beyond counts as a
  // miss. By default the object asks intersectUV or intersect and answers for itself.
  virtual HitRecord findHit(Vector3 origin, Vector3 direction, bool withUV, float limit) const;
};

}  // namespace raytrace
