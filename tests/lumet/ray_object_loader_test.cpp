#include "ray_object_loader.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A model object holding `count` random triangles in the box [-2, 2]^3, each with its own
// colour, texture index, corner normals and texture coordinates.
rayObjectLoader randomModelObject(int count, std::mt19937& random) {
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
    triangles.push_back(std::make_unique<Triangle>(
        a, near(a), near(a), TexCoord{unit(random), unit(random)},
        TexCoord{unit(random), unit(random)}, TexCoord{unit(random), unit(random)}, i % 3 - 1,
        direction(), direction(), direction(), Vector3{unit(random), unit(random), unit(random)},
        TRIANGLE_MATERIAL));
  }
  rayObjectLoader object(nullptr);
  object.setTriangles(std::move(triangles));
  object.rebuildTree();
  return object;
}

// The reference: every triangle in list order, the strictly nearest kept.
struct BruteHit {
  float distance = MISS_DISTANCE;
  const Triangle* triangle = nullptr;
  TexCoord uv;
};
BruteHit bruteForce(const rayObjectLoader& object, Vector3 origin, Vector3 direction) {
  BruteHit best;
  for (const auto& triangle : object.triangles) {
    TexCoord uv;
    const float t = triangle->intersectUV(origin, direction, uv);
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
    Vector3 direction = Vector3{coordinate(random), coordinate(random), coordinate(random)} * 0.5f -
                        origin;
    normalize(direction);
    const BruteHit expected = bruteForce(object, origin, direction);
    TexCoord uv{-1, -1};
    const float distance = object.intersectUV(origin, direction, uv);
    ASSERT_EQ(distance, expected.distance) << "ray " << i;
    if (expected.triangle == nullptr) continue;
    ++hits;
    ASSERT_EQ(object.lastHit, expected.triangle) << "ray " << i;
    EXPECT_EQ(uv.u, expected.uv.u) << "ray " << i;
    EXPECT_EQ(uv.v, expected.uv.v) << "ray " << i;
    EXPECT_EQ(object.intersect(origin, direction), expected.distance) << "ray " << i;
  }
  EXPECT_GT(hits, 300);  // the comparison covered hits, not just misses
}

TEST(ModelObject, TreeSearchEqualsBruteForceBeforeAndAfterMoves) {
  std::mt19937 random(20261212);
  rayObjectLoader object = randomModelObject(600, random);
  expectTreeEqualsBruteForce(object, random);
  const float c = std::cos(0.7f), s = std::sin(0.7f);
  object.rotate(Matrix3{{c, -s, 0, s, c, 0, 0, 0, 1}});
  EXPECT_NE(object.root.get(), nullptr);
  expectTreeEqualsBruteForce(object, random);
  object.translate({0.5f, -1.0f, 0.25f});
  expectTreeEqualsBruteForce(object, random);
}

TEST(ModelObject, PerHitQueriesAreTheHitTrianglesAndAMissKeepsThem) {
  std::vector<std::unique_ptr<Triangle>> triangles;
  triangles.push_back(std::make_unique<Triangle>(
      Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, TexCoord{0, 0}, TexCoord{1, 0},
      TexCoord{0, 1}, 4, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1},
      Vector3{0.1f, 0.2f, 0.3f}, TRIANGLE_MATERIAL));
  triangles.push_back(std::make_unique<Triangle>(
      Vector3{0, 0, -1}, Vector3{1, 0, -1}, Vector3{0, 1, -1}, TexCoord{}, TexCoord{}, TexCoord{},
      -1, Vector3{0, 0, 1}, Vector3{0, 0, 1}, Vector3{0, 0, 1}, Vector3{0.9f, 0.8f, 0.7f},
      Material{0.5f, 0.25f, 0.125f, 1.5f}));
  rayObjectLoader object(nullptr);
  object.setTriangles(std::move(triangles));
  object.rebuildTree();
  const Triangle& top = *object.triangles[0];

  // Before any hit: the values of an untextured triangle that is all zeros.
  Vector3 v{7, 7, 7};
  object.getColor(v);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(object.getTextureIndex(), -1);
  EXPECT_EQ(object.chordLength({}, {0, 0, 1}), -1.0f);

  TexCoord uv;
  ASSERT_EQ(object.intersectUV({0.25f, 0.25f, 1}, {0, 0, -1}, uv), 1.0f);
  EXPECT_EQ(object.lastHit, &top);
  EXPECT_EQ(uv.u, 0.25f);
  Vector3 objectNormal, triangleNormal;
  object.normalAt({}, objectNormal);
  top.normalAt({}, triangleNormal);
  EXPECT_EQ(objectNormal.x, triangleNormal.x);
  EXPECT_EQ(objectNormal.x, 0.5f);
  EXPECT_EQ(object.getColor(v).y, 0.2f);
  EXPECT_EQ(object.getTextureIndex(), 4);
  EXPECT_EQ(object.getDiffuse(), 1.2f);
  EXPECT_EQ(object.getBumpIndex(), -1);
  EXPECT_EQ(object.chordLength({}, {0, 0, 1}), -1.0f);

  // From below, the lower triangle is nearer.
  ASSERT_EQ(object.intersect({0.25f, 0.25f, -2}, {0, 0, 1}), 1.0f);
  EXPECT_EQ(object.getTextureIndex(), -1);
  EXPECT_EQ(object.getDiffuse(), 0.5f);
  EXPECT_EQ(object.getSpecular(), 0.25f);
  EXPECT_EQ(object.getTransparency(), 0.125f);
  EXPECT_EQ(object.getRefractiveIndex(), 1.5f);

  // A miss leaves lastHit where it was.
  const Triangle* before = object.lastHit;
  EXPECT_EQ(object.intersect({5, 5, 5}, {0, 0, 1}), MISS_DISTANCE);
  EXPECT_EQ(object.lastHit, before);
  // Always asked through intersectUV; never bump-mapped.
  EXPECT_TRUE(object.isTextured());
  EXPECT_FALSE(object.isBumpMapped());
}

TEST(ModelObject, WithoutTrianglesEverythingMisses) {
  rayObjectLoader object(nullptr);
  EXPECT_EQ(object.intersect({0, 0, 0}, {0, 0, 1}), MISS_DISTANCE);  // no tree yet
  object.rebuildTree();
  ASSERT_NE(object.root, nullptr);
  EXPECT_TRUE(object.root->leafTriangles.empty());
  TexCoord uv;
  EXPECT_EQ(object.intersectUV({0, 0, 0}, {0, 0, 1}, uv), MISS_DISTANCE);
  EXPECT_EQ(object.lastHit, nullptr);
  EXPECT_TRUE(object.isTextured());
}

}  // namespace
