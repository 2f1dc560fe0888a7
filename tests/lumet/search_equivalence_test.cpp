// The model object's fast search against the plain walk of the box tree (buildBoxTree and
// nearestInTree / nearestInTreeUV, kept as the reference): the same distance bits, the same
// triangle, the same texture coordinates and the same answers to shadow searches with a
// limit, on over 100,000 rays per model, before and after the model is turned and moved.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "asset_test_helpers.h"
#include "lumet/assets/model_conversion.h"
#include "lumet/assets/model_preparation.h"
#include "lumet/assets/obj_reader.h"
#include "lumet/assets/ray_object_loader.h"
#include "lumet/box_tree/box_tree.h"
#include "raytrace/scene.h"

using namespace raytrace;
using namespace lumet;

namespace {

constexpr int RAYS_PER_POSE = 34000;  // three poses: 102,000 rays a model

uint32_t bitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

struct Ray {
  Vector3 origin, direction;
};

// What the reference walk finds from a start of `limit`.
struct Found {
  float distance;
  const Triangle* triangle;
  TexCoord uv;
};
Found reference(const BoxTreeNode& root, const Ray& ray, float limit, bool withUV) {
  Found f{limit, nullptr, {-7, -7}};
  f.distance = withUV ? nearestInTreeUV(ray.origin, ray.direction, f.uv, &root, limit, f.triangle)
                      : nearestInTree(ray.origin, ray.direction, &root, limit, f.triangle);
  return f;
}

Vector3 unit(Vector3 v) {
  normalize(v);
  return v;
}

// Rays that test the corners of the search: from far outside and from inside, through the
// model's own vertices (shared by neighbouring triangles), along its edges (grazing), along
// the axes with coordinates taken from vertices (so they run in box faces), and askew.
class RayMaker {
 public:
  RayMaker(const rayObjectLoader& object, uint32_t seed) : object_(object), random_(seed) {
    for (const auto& t : object.triangles) {
      for (Vector3 v : {t->vertexA, t->vertexB, t->vertexC}) {
        lo_ = {std::fmin(lo_.x, v.x), std::fmin(lo_.y, v.y), std::fmin(lo_.z, v.z)};
        hi_ = {std::fmax(hi_.x, v.x), std::fmax(hi_.y, v.y), std::fmax(hi_.z, v.z)};
      }
    }
  }

  Ray next() {
    switch (pick(7)) {
      case 0: return {outside(), unit(inside() - outside_)};
      case 1: return {inside(), randomDirection()};
      case 2: {  // exactly at a vertex, from outside or inside
        const Vector3 v = vertex();
        const Vector3 from = coin() ? outside() : inside();
        return {from, unit(v - from)};
      }
      case 3: {  // along an edge, starting behind it or on its first corner
        const Triangle& t = triangle();
        const Vector3 along = unit(t.vertexB - t.vertexA);
        return {coin() ? t.vertexA : t.vertexA - 0.5f * along, along};
      }
      case 4: {  // along an axis, in the planes of vertices' coordinates
        const Vector3 v = vertex(), w = vertex();
        Vector3 origin{v.x, w.y, v.z}, direction{0, 0, 0};
        const int axis = pick(3);
        const float sign = coin() ? 1.0f : -1.0f;
        if (axis == 0) origin.x = sign * -20, direction.x = sign;
        if (axis == 1) origin.y = sign * -20, direction.y = sign;
        if (axis == 2) origin.z = sign * -20, direction.z = sign;
        return {origin, direction};
      }
      case 5: {  // in a coordinate plane of a vertex, askew
        const Vector3 v = vertex();
        Vector3 d = randomDirection();
        d.y = 0;
        return {Vector3{outside().x, v.y, outside().z}, unit(d)};
      }
      default: {  // from a point on a triangle (a secondary ray's start), any way
        const Triangle& t = triangle();
        const float a = uniform(), b = uniform() * (1 - a);
        const Vector3 p = t.vertexA + a * (t.vertexB - t.vertexA) + b * (t.vertexC - t.vertexA);
        const Vector3 d = randomDirection();
        return {p + 0.001f * d, d};
      }
    }
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool coin() { return pick(2) == 0; }
  float uniform() { return std::uniform_real_distribution<float>(0, 1)(random_); }
  Vector3 within(Vector3 lo, Vector3 hi) {
    return {lo.x + uniform() * (hi.x - lo.x), lo.y + uniform() * (hi.y - lo.y),
            lo.z + uniform() * (hi.z - lo.z)};
  }
  Vector3 inside() { return within(lo_, hi_); }
  Vector3 outside() {
    const Vector3 centre = 0.5f * (lo_ + hi_);
    outside_ = centre + 30.0f * randomDirection();
    return outside_;
  }
  Vector3 randomDirection() {
    return unit(within({-1, -1, -1}, {1, 1, 1}) + Vector3{1e-6f, 0, 0});
  }
  const Triangle& triangle() {
    return *object_.triangles[std::uniform_int_distribution<size_t>(
        0, object_.triangles.size() - 1)(random_)];
  }
  Vector3 vertex() {
    const Triangle& t = triangle();
    const int c = pick(3);
    return c == 0 ? t.vertexA : c == 1 ? t.vertexB : t.vertexC;
  }

  const rayObjectLoader& object_;
  std::mt19937 random_;
  Vector3 lo_{1e30f, 1e30f, 1e30f}, hi_{-1e30f, -1e30f, -1e30f};
  Vector3 outside_;
};

// The flat tree holds the reference tree's nodes in depth-first order, with the same boxes
// (to the bit) and the same triangles in every leaf, in the same order.
void expectSameTree(const BoxTreeNode& node, const FlatBoxTree& flat, uint32_t& index,
                    const std::vector<Triangle*>& list) {
  ASSERT_LT(index, flat.nodes.size());
  const FlatBoxTree::Node& f = flat.nodes[index++];
  const float want[6] = {node.minX, node.minY, node.minZ, node.maxX, node.maxY, node.maxZ};
  const float got[6] = {f.lo[0], f.lo[1], f.lo[2], f.hi[0], f.hi[1], f.hi[2]};
  for (int i = 0; i < 6; ++i) ASSERT_EQ(bitsOf(got[i]), bitsOf(want[i])) << "node " << index - 1;
  if (node.left == nullptr) {
    ASSERT_EQ(f.count, node.leafTriangles.size());
    for (uint32_t k = 0; k < f.count; ++k) {
      ASSERT_EQ(list[flat.triangles[f.rightOrFirst + k].source], node.leafTriangles[k]);
    }
    return;
  }
  ASSERT_EQ(f.count, FlatBoxTree::INNER);
  expectSameTree(*node.left, flat, index, list);
  ASSERT_EQ(index, f.rightOrFirst);
  expectSameTree(*node.right, flat, index, list);
}

// Compares the two searches on many rays; counts those that hit.
void expectSameAnswers(const rayObjectLoader& object, uint32_t seed, int& hits) {
  std::vector<Triangle*> list;
  for (const auto& t : object.triangles) list.push_back(t.get());
  const auto root = buildBoxTree(0, list);
  uint32_t index = 0;
  expectSameTree(*root, object.searchTree(), index, list);
  ASSERT_EQ(index, object.searchTree().nodes.size());
  RayMaker rays(object, seed);
  hits = 0;
  for (int i = 0; i < RAYS_PER_POSE; ++i) {
    const Ray ray = rays.next();
    const Found want = reference(*root, ray, MISS_DISTANCE, true);
    const HitRecord got = object.findHit(ray.origin, ray.direction, true, MISS_DISTANCE);
    if (want.triangle == nullptr) {
      ASSERT_EQ(bitsOf(got.distance), bitsOf(MISS_DISTANCE)) << "ray " << i;
      continue;
    }
    ++hits;
    ASSERT_EQ(bitsOf(got.distance), bitsOf(want.distance)) << "ray " << i;
    ASSERT_EQ(got.surface, want.triangle) << "ray " << i;
    ASSERT_EQ(bitsOf(got.uv.u), bitsOf(want.uv.u)) << "ray " << i;
    ASSERT_EQ(bitsOf(got.uv.v), bitsOf(want.uv.v)) << "ray " << i;
    // A shadow search stops at a limit: at the hit itself (a miss), or just beyond it.
    const float limit = i % 2 == 0 ? want.distance : std::nextafter(want.distance, MISS_DISTANCE);
    {
      const Found shadow = reference(*root, ray, limit, false);
      const HitRecord fast = object.findHit(ray.origin, ray.direction, false, limit);
      const bool wantHit = shadow.triangle != nullptr;
      ASSERT_EQ(fast.distance < limit, wantHit) << "ray " << i << " limit " << limit;
      if (wantHit) {
        ASSERT_EQ(fast.surface, shadow.triangle) << "ray " << i;
      }
    }
  }
}

// Compares before any move, after a turn and after a move as well.
void expectSameAnswersInEveryPose(rayObjectLoader& object, uint32_t seed) {
  const float c = std::cos(0.61f), s = std::sin(0.61f);
  for (int pose = 0; pose < 3; ++pose) {
    if (pose == 1) object.rotate(Matrix3{{c, 0, s, 0, 1, 0, -s, 0, c}});
    if (pose == 2) object.translate({-3.25f, 1.5f, -7.0f});
    int hits = 0;
    expectSameAnswers(object, seed + static_cast<uint32_t>(pose), hits);
    ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "pose " << pose;
    EXPECT_GT(hits, RAYS_PER_POSE / 4) << "pose " << pose;
  }
}

std::unique_ptr<Triangle> plainTriangle(Vector3 a, Vector3 b, Vector3 c, float u) {
  return std::make_unique<Triangle>(a, b, c, TexCoord{u, 0}, TexCoord{0, u}, TexCoord{u, u}, -1,
                                    unit(a + Vector3{0, 0, 3}), unit(b + Vector3{0, 3, 0}),
                                    unit(c + Vector3{3, 0, 0}), Vector3{}, TRIANGLE_MATERIAL);
}

TEST(SearchEquivalence, ShippedModel) {
  assettest::CurrentDirectory data(DATA_DIR);
  ::testing::internal::CaptureStdout();  // the preparation's lines
  rayObjectLoader object(glmReadOBJ("models/orvessa.obj"));
  unitizeModel(*object.model);
  scaleModel(*object.model, 3.0f);
  computeFacetNormals(*object.model);
  glmVertexNormals(*object.model, 45.0f);
  glmDraw(object);
  ::testing::internal::GetCapturedStdout();
  ASSERT_GT(object.triangles.size(), 10000u);
  expectSameAnswersInEveryPose(object, 101);
  resetSceneForTests();
}

// A grid of squares that share edges and corners, every square twice (once with its corners
// turned, so the copies sort apart), plus a fan of slivers around one point: equal distances
// everywhere, and hits on shared edges and vertices.
TEST(SearchEquivalence, CoincidentAndEdgeSharingTriangles) {
  std::vector<std::unique_ptr<Triangle>> triangles;
  constexpr int GRID = 24;
  for (int j = 0; j < GRID; ++j) {
    for (int i = 0; i < GRID; ++i) {
      const float x = static_cast<float>(i) * 0.25f, y = static_cast<float>(j) * 0.25f;
      const float z = 0.05f * static_cast<float>((i * 7 + j * 3) % 5);
      const Vector3 a{x, y, z}, b{x + 0.25f, y, z}, c{x + 0.25f, y + 0.25f, z}, d{x, y + 0.25f, z};
      triangles.push_back(plainTriangle(a, b, c, 0.1f));
      triangles.push_back(plainTriangle(a, c, d, 0.2f));
      triangles.push_back(plainTriangle(c, a, b, 0.3f));  // the first square again
      triangles.push_back(plainTriangle(d, a, c, 0.4f));  // the second again
    }
  }
  const Vector3 hub{3, 3, 1};
  constexpr int FAN = 400;
  for (int k = 0; k < FAN; ++k) {
    const float a0 = 6.2831853f * static_cast<float>(k) / FAN;
    const float a1 = 6.2831853f * static_cast<float>(k + 1) / FAN;
    triangles.push_back(plainTriangle(hub, hub + Vector3{2 * std::cos(a0), 2 * std::sin(a0), 0},
                                      hub + Vector3{2 * std::cos(a1), 2 * std::sin(a1), 0}, 0.5f));
  }
  rayObjectLoader object(nullptr);
  object.setTriangles(std::move(triangles));
  object.rebuildTree();
  expectSameAnswersInEveryPose(object, 202);
}

}  // namespace
