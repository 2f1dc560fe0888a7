#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "lumet/assets/obj_model.h"
#include "lumet/box_tree/flat_box_tree.h"
#include "lumet/triangle/triangle.h"
#include "raytrace/primitive.h"

namespace lumet {

using raytrace::HitRecord;
using raytrace::Matrix3;
using raytrace::Primitive;
using raytrace::TangentPair;
using raytrace::TexCoord;
using raytrace::Vector3;

// One whole model in the object list. Its searches go through its box tree; the hit record
// names the triangle hit, which answers every question about the hit. Asked of the object
// itself, those questions get the answers of an untextured triangle with every value zero:
// the object keeps no state from one ray to the next. Turning or moving it turns or moves
// every triangle; the tree is rebuilt once, by the first search after the last turn or move,
// since a tree that nothing searches cannot change any answer.
class rayObjectLoader : public Primitive {
 public:
  explicit rayObjectLoader(std::unique_ptr<ObjModel> model);

  float intersect(Vector3 origin, Vector3 direction) const override;
  float intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const override;
  float chordLength(Vector3 origin, Vector3 direction) const override;
  void rotate(const Matrix3& M) override;
  void translate(Vector3 offset) override;
  void normalAt(Vector3 point, Vector3& normal) const override;
  void tangentsAt(TexCoord uv, TangentPair& tangents) const override;
  Vector3& getColor(Vector3& out) const override;
  float getDiffuse() const override;
  float getSpecular() const override;
  float getTransparency() const override;
  float getRefractiveIndex() const override;
  int getTextureIndex() const override;
  int getBumpIndex() const override;
  // Always true, so the trace routine asks through intersectUV and keeps the hit's (u, v).
  bool isTextured() const override { return true; }
  bool isBumpMapped() const override { return false; }
  HitRecord findHit(Vector3 origin, Vector3 direction, bool withUV, float limit) const override;

  // The box tree is to be built anew from the current triangles (axis 0 first); the build
  // happens at the first search, or at prepareTree.
  void rebuildTree();
  // Builds the tree now if it is out of date. Safe to call from several threads.
  void prepareTree() const;
  // The tree the searches walk, built if it was out of date.
  const FlatBoxTree& searchTree() const;
  // Replaces the triangles; the tree is dropped until the next rebuildTree.
  void setTriangles(std::vector<std::unique_ptr<Triangle>> newTriangles);

  std::vector<std::unique_ptr<Triangle>> triangles;  // the model's triangles, owned
  std::unique_ptr<ObjModel> model;                   // the model the object was made from

 private:
  // What the object answers for a hit: an untextured triangle with every value zero.
  static const Triangle& noHit();
  std::vector<Triangle*> trianglePointers() const;

  mutable FlatBoxTree tree_;                     // box tree over triangles, when not stale
  mutable std::atomic<bool> stale_{false};       // the triangles moved since tree_ was built
  mutable std::mutex building_;                  // held while tree_ is rebuilt
};

}  // namespace lumet
