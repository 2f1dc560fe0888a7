/*
 * Builds rayObjectLoader objects from triangle lists with setTriangles followed by rebuildTree,
 * then checks that intersectUV, intersect and findHit give exactly the answer of a plain loop over
 * the triangle list. The comparison runs again after rotate and after translate, so the search
 * tree has to follow each move. Two stacked triangles pin down what the hit record holds: the
 * triangle hit, its blended normal, its texture coordinates, its material and a limit that turns a
 * hit into a miss. The object's own answers as a surface are checked, and an object with no
 * triangles misses both before and after a rebuild.
 */
#include "lumet/assets/ray_object_loader.h"

#include <gtest/gtest.h>

#include <random>

using namespace raytrace;
using namespace lumet;

namespace {

// A model object holding `count` random triangles in the box [-2, 2]^3, each with its own
// colour, texture index, corner normals and texture coordinates.
std::unique_ptr<rayObjectLoader> randomModelObject(int count, std::mt19937& random) {
  // First corners lie in [-2, 2] on each axis, and the other two corners lie within 0.6 of the
  // first on each axis, so every triangle stays small inside the cloud.
  std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> edge(-0.6f, 0.6f);
  auto point = [&] { return Vector3{coordinate(random), coordinate(random), coordinate(random)}; };
  auto near = [&](Vector3 p) { return p + Vector3{edge(random), edge(random), edge(random)}; };
  auto direction = [&] {
    Vector3 d{edge(random), edge(random), edge(random)};
    normalize(d);
    return d;
  };
  std::vector<std::unique_ptr<Triangle>> triangles;
  for (int i = 0; i < count; ++i) {
    const Vector3 a = point();
    // The texture index i % 3 - 1 cycles through -1, 0 and 1; for example, i = 0, 1 and 2 give -1,
    // 0 and 1.
    triangles.push_back(std::make_unique<Triangle>(
        a, near(a), near(a), TexCoord{unit(random), unit(random)},
        TexCoord{unit(random), unit(random)}, TexCoord{unit(random), unit(random)}, i % 3 - 1,
        direction(), direction(), direction(), Vector3{unit(random), unit(random), unit(random)},
        TRIANGLE_MATERIAL));
  }
  // With no model the triangles are given directly, and rebuildTree must follow setTriangles so
  // that the search tree covers them.
  auto object = std::make_unique<rayObjectLoader>(nullptr);
  object->setTriangles(std::move(triangles));
  object->rebuildTree();
  return object;
}

// The reference: every triangle in list order, the strictly nearest kept.
struct BruteHit {
  // The search starts at MISS_DISTANCE, so a miss keeps this distance and leaves triangle null.
  float distance = MISS_DISTANCE;
  const Triangle* triangle = nullptr;
  TexCoord uv;
};
BruteHit bruteForce(const rayObjectLoader& object, Vector3 origin, Vector3 direction) {
  BruteHit best;
  for (const auto& triangle : object.triangles) {
    TexCoord uv;
    const float t = triangle->intersectUV(origin, direction, uv);
    // The strict < keeps the earliest triangle in list order when two report the same distance, so
    // the tree search must break ties the same way to match the triangle and the uv.
    if (t < best.distance) best = {t, triangle.get(), uv};
  }
  return best;
}

// Many random rays, some from inside the cloud of triangles, some from outside.
void expectTreeEqualsBruteForce(const rayObjectLoader& object, std::mt19937& random) {
  std::uniform_real_distribution<float> coordinate(-4.0f, 4.0f);
  int hits = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vector3 origin{coordinate(random), coordinate(random), coordinate(random)};
    // Origins lie in [-4, 4]^3, inside or outside the cloud, while targets are scaled into [-2,
    // 2]^3, so a good share of the rays cross the triangles.
    Vector3 direction = Vector3{coordinate(random), coordinate(random), coordinate(random)} * 0.5f -
                        origin;
    normalize(direction);
    const BruteHit expected = bruteForce(object, origin, direction);
    TexCoord uv{-1, -1};
    const float distance = object.intersectUV(origin, direction, uv);
    // The distances must match bit for bit, not just within a tolerance.
    ASSERT_EQ(distance, expected.distance) << "ray " << i;
    EXPECT_EQ(object.intersect(origin, direction), expected.distance) << "ray " << i;
    // The true argument asks for texture coordinates; the uv checks below rely on it.
    const HitRecord hit = object.findHit(origin, direction, true, MISS_DISTANCE);
    ASSERT_EQ(hit.distance, expected.distance) << "ray " << i;
    // A miss has no triangle or uv to compare.
    if (expected.triangle == nullptr) continue;
    ++hits;
    ASSERT_EQ(hit.surface, expected.triangle) << "ray " << i;
    EXPECT_EQ(uv.u, expected.uv.u) << "ray " << i;
    EXPECT_EQ(uv.v, expected.uv.v) << "ray " << i;
    EXPECT_EQ(hit.uv.u, expected.uv.u) << "ray " << i;
    EXPECT_EQ(hit.uv.v, expected.uv.v) << "ray " << i;
  }
  EXPECT_GT(hits, 300);  // the comparison covered hits, not just misses
}

TEST(ModelObject, TreeSearchEqualsBruteForceBeforeAndAfterMoves) {
  // A fixed seed makes the same triangles and rays come back on every run.
  std::mt19937 random(20261212);
  const auto made = randomModelObject(600, random);
  rayObjectLoader& object = *made;
  expectTreeEqualsBruteForce(object, random);
  const float c = std::cos(0.7f), s = std::sin(0.7f);
  // A turn of 0.7 radians about the z axis.
  object.rotate(Matrix3{{c, -s, 0, s, c, 0, 0, 0, 1}});
  EXPECT_FALSE(object.searchTree().nodes.empty());
  expectTreeEqualsBruteForce(object, random);
  // A translation on top of the turn, compared once more.
  object.translate({0.5f, -1.0f, 0.25f});
  expectTreeEqualsBruteForce(object, random);
}

TEST(ModelObject, TheHitRecordNamesTheTriangleHitAndTheObjectKeepsNoState) {
  std::vector<std::unique_ptr<Triangle>> triangles;
  // The upper triangle, at z = 0, with corner normals along the x, y and z axes and texture index
  // 4.
  triangles.push_back(std::make_unique<Triangle>(
      Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, TexCoord{0, 0}, TexCoord{1, 0},
      TexCoord{0, 1}, 4, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1},
      Vector3{0.1f, 0.2f, 0.3f}, TRIANGLE_MATERIAL));
  // The lower triangle, at z = -1, one unit below; the third value of its Material is read back
  // below as its transparency, 0.125.
  triangles.push_back(std::make_unique<Triangle>(
      Vector3{0, 0, -1}, Vector3{1, 0, -1}, Vector3{0, 1, -1}, TexCoord{}, TexCoord{}, TexCoord{},
      -1, Vector3{0, 0, 1}, Vector3{0, 0, 1}, Vector3{0, 0, 1}, Vector3{0.9f, 0.8f, 0.7f},
      Material{0.5f, 0.25f, 0.125f, 1.5f}));
  rayObjectLoader object(nullptr);
  object.setTriangles(std::move(triangles));
  object.rebuildTree();
  // findHit reports pointers into object.triangles, so the references are taken after setTriangles
  // has moved the list in.
  const Triangle& top = *object.triangles[0];
  const Triangle& bottom = *object.triangles[1];

  const HitRecord fromAbove = object.findHit({0.25f, 0.25f, 1}, {0, 0, -1}, true, MISS_DISTANCE);
  ASSERT_EQ(fromAbove.distance, 1.0f);
  EXPECT_EQ(fromAbove.surface, &top);
  EXPECT_EQ(fromAbove.uv.u, 0.25f);
  // At (0.25, 0.25) corner A weighs 0.5 and B and C weigh 0.25 each, so the normal is (0.5, 0.25,
  // 0.25) with no normalization, and u = 0.25 · 1 = 0.25.
  EXPECT_EQ(fromAbove.normal.x, 0.5f);  // A's normal weighs half at (0.25, 0.25)
  EXPECT_EQ(fromAbove.normal.y, 0.25f);
  EXPECT_EQ(fromAbove.surface->getTextureIndex(), 4);

  // From below, the lower triangle is nearer; a limit short of it makes it a miss.
  const HitRecord fromBelow = object.findHit({0.25f, 0.25f, -2}, {0, 0, 1}, false, MISS_DISTANCE);
  ASSERT_EQ(fromBelow.distance, 1.0f);
  EXPECT_EQ(fromBelow.surface, &bottom);
  EXPECT_EQ(fromBelow.surface->getTransparency(), 0.125f);
  // The limit equals the distance to the hit, so a hit exactly at the limit reports MISS_DISTANCE.
  EXPECT_EQ(object.findHit({0.25f, 0.25f, -2}, {0, 0, 1}, false, 1.0f).distance, MISS_DISTANCE);

  // The object itself answers as an untextured triangle with every value zero, hit or not;
  // a miss still names a surface, with those answers.
  Vector3 v{7, 7, 7};
  EXPECT_EQ(object.getColor(v).x, 0.0f);
  EXPECT_EQ(object.getTextureIndex(), -1);
  EXPECT_EQ(object.getTransparency(), 0.0f);
  EXPECT_EQ(object.chordLength({}, {0, 0, 1}), -1.0f);
  const HitRecord miss = object.findHit({5, 5, 5}, {0, 0, 1}, true, MISS_DISTANCE);
  EXPECT_EQ(miss.distance, MISS_DISTANCE);
  ASSERT_NE(miss.surface, nullptr);
  EXPECT_EQ(miss.surface->getTransparency(), 0.0f);
  EXPECT_EQ(miss.surface->chordLength({}, {0, 0, 1}), -1.0f);
  // Always asked through intersectUV; never bump-mapped.
  EXPECT_TRUE(object.isTextured());
  EXPECT_FALSE(object.isBumpMapped());
}

TEST(ModelObject, WithoutTrianglesEverythingMisses) {
  rayObjectLoader object(nullptr);
  EXPECT_EQ(object.intersect({0, 0, 0}, {0, 0, 1}), MISS_DISTANCE);  // no tree yet
  object.rebuildTree();
  // A rebuild with no triangles leaves one leaf that holds none.
  ASSERT_EQ(object.searchTree().nodes.size(), 1u);
  EXPECT_EQ(object.searchTree().nodes[0].count, 0u);
  TexCoord uv;
  EXPECT_EQ(object.intersectUV({0, 0, 0}, {0, 0, 1}, uv), MISS_DISTANCE);
  EXPECT_TRUE(object.isTextured());
}

}  // namespace
