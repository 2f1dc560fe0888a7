#include "lumet/box_tree/box_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace raytrace;
using namespace lumet;

namespace {

// A triangle that counts how often the searches ask it, to show which leaves were visited.
class CountingTriangle : public Triangle {
 public:
  CountingTriangle(Vector3 a, Vector3 b, Vector3 c)
      : Triangle(a, b, c, {}, {}, {}, -1, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {}, TRIANGLE_MATERIAL) {}
  float intersect(Vector3 origin, Vector3 direction) const override {
    ++calls;
    return Triangle::intersect(origin, direction);
  }
  float intersectUV(Vector3 origin, Vector3 direction, TexCoord& uv) const override {
    ++calls;
    return Triangle::intersectUV(origin, direction, uv);
  }
  mutable int calls = 0;
};

// Owns the triangles of one test; pointers() is the list the tree is built from.
struct TriangleSet {
  // A small triangle in the plane z = a.z with its first corner at a.
  CountingTriangle* add(Vector3 a) {
    return add(a, a + Vector3{0.5f, 0, 0}, a + Vector3{0, 0.5f, 0});
  }
  CountingTriangle* add(Vector3 a, Vector3 b, Vector3 c) {
    owned.push_back(std::make_unique<CountingTriangle>(a, b, c));
    return owned.back().get();
  }
  std::vector<Triangle*> pointers() const {
    std::vector<Triangle*> list;
    for (const auto& t : owned) list.push_back(t.get());
    return list;
  }
  int calls() const {
    int sum = 0;
    for (const auto& t : owned) sum += t->calls;
    return sum;
  }
  std::vector<std::unique_ptr<CountingTriangle>> owned;
};

bool isLeaf(const BoxTreeNode& node) { return node.left == nullptr && node.right == nullptr; }

TEST(BoxTree, EmptyListGivesAnInvertedLeafThatNothingHits) {
  const auto root = buildBoxTree(0, {});
  ASSERT_TRUE(isLeaf(*root));
  EXPECT_TRUE(root->leafTriangles.empty());
  EXPECT_EQ(root->minX, 2147483648.0f);
  EXPECT_EQ(root->maxZ, -2147483648.0f);
  const Triangle* lastHit = nullptr;
  EXPECT_EQ(nearestInTree({0, 0, 0}, {0, 0, 1}, root.get(), MISS_DISTANCE, lastHit), MISS_DISTANCE);
  EXPECT_EQ(lastHit, nullptr);
}

TEST(BoxTree, FourTrianglesMakeOneLeafInListOrderWithTheirBox) {
  TriangleSet set;
  set.add({3, 0, 0});
  set.add({-1, 2, 5});
  set.add({0, -4, 1});
  set.add({1, 1, -2});
  const auto root = buildBoxTree(0, set.pointers());
  ASSERT_TRUE(isLeaf(*root));
  EXPECT_EQ(root->leafTriangles, set.pointers());
  EXPECT_EQ(root->minX, -1.0f);
  EXPECT_EQ(root->maxX, 3.5f);
  EXPECT_EQ(root->minY, -4.0f);
  EXPECT_EQ(root->maxY, 2.5f);
  EXPECT_EQ(root->minZ, -2.0f);
  EXPECT_EQ(root->maxZ, 5.0f);
}

TEST(BoxTree, FiveTrianglesSplitTwoAndThreeByFirstCornerX) {
  TriangleSet set;
  for (float x : {4.0f, 0.0f, 3.0f, 1.0f, 2.0f}) set.add({x, -x, 0});
  const auto root = buildBoxTree(0, set.pointers());
  ASSERT_FALSE(isLeaf(*root));
  ASSERT_TRUE(isLeaf(*root->left));
  ASSERT_TRUE(isLeaf(*root->right));
  EXPECT_TRUE(root->leafTriangles.empty());
  ASSERT_EQ(root->left->leafTriangles.size(), 2u);
  ASSERT_EQ(root->right->leafTriangles.size(), 3u);
  EXPECT_EQ(root->left->leafTriangles[0]->vertexA.x, 0.0f);
  EXPECT_EQ(root->left->leafTriangles[1]->vertexA.x, 1.0f);
  for (const Triangle* t : root->right->leafTriangles) EXPECT_GE(t->vertexA.x, 2.0f);
  // The inner box is the union of the children's, and its faces follow from it.
  EXPECT_EQ(root->minX, 0.0f);
  EXPECT_EQ(root->maxX, 4.5f);
  EXPECT_EQ(root->minY, -4.0f);
  EXPECT_EQ(root->maxY, 0.5f);
  const float offsets[6] = {-4.5f, 0.0f, -0.5f, -4.0f, -0.0f, 0.0f};
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(root->faces[f].offset, offsets[f]) << "face " << f;
    EXPECT_EQ(root->faces[f].normal.x, normals[f].x) << "face " << f;
    EXPECT_EQ(root->faces[f].normal.y, normals[f].y) << "face " << f;
    EXPECT_EQ(root->faces[f].normal.z, normals[f].z) << "face " << f;
  }
}

TEST(BoxTree, NineTrianglesSplitByXThenTheRightHalfByY) {
  TriangleSet set;
  // x keys 0..8; y keys run against x in the right half, so a split by x there would differ.
  const float ys[9] = {0, 0, 0, 0, 9, 7, 8, 5, 6};
  for (int i = 0; i < 9; ++i) set.add({static_cast<float>(i), ys[i], 0});
  const auto root = buildBoxTree(0, set.pointers());
  ASSERT_TRUE(isLeaf(*root->left));
  EXPECT_EQ(root->left->leafTriangles.size(), 4u);
  for (const Triangle* t : root->left->leafTriangles) EXPECT_LT(t->vertexA.x, 4.0f);
  const BoxTreeNode& right = *root->right;
  ASSERT_FALSE(isLeaf(right));
  ASSERT_EQ(right.left->leafTriangles.size(), 2u);
  ASSERT_EQ(right.right->leafTriangles.size(), 3u);
  EXPECT_EQ(right.left->leafTriangles[0]->vertexA.y, 5.0f);
  EXPECT_EQ(right.left->leafTriangles[1]->vertexA.y, 6.0f);
  EXPECT_EQ(right.left->leafTriangles[0]->vertexA.x, 7.0f);
}

TEST(BoxTree, NanCornersDoNotUpsetTheSort) {
  TriangleSet set;
  const float nan = std::nanf("");
  for (int i = 0; i < 40; ++i) set.add({i % 3 == 0 ? nan : static_cast<float>(i), 0, 0});
  const auto root = buildBoxTree(0, set.pointers());
  const Triangle* lastHit = nullptr;
  EXPECT_EQ(nearestInTree({1.1f, 0.1f, 1}, {0, 0, -1}, root.get(), MISS_DISTANCE, lastHit), 1.0f);
}

TEST(BoxTree, LinePlanePointFollowsTheLineBothWays) {
  const FacePlane x2{{1, 0, 0}, -2.0f};
  const Vector3 ahead = linePlanePoint(x2, {0, 1, 1}, {1, 0, 0});
  EXPECT_EQ(ahead.x, 2.0f);
  EXPECT_EQ(ahead.y, 1.0f);
  const Vector3 behind = linePlanePoint(x2, {5, 1, 1}, {1, 0, 0});
  EXPECT_EQ(behind.x, 2.0f);
  const Vector3 parallel = linePlanePoint(x2, {0, 1, 1}, {0, 1, 0});
  EXPECT_FALSE(std::isfinite(parallel.x) && std::isfinite(parallel.y) && std::isfinite(parallel.z));
}

// Five triangles spanning the box [0, 1] x [0, 1] x [0, 1], so that the root is an inner node
// whose box the next tests aim at.
TriangleSet unitBoxSet() {
  TriangleSet set;
  set.add({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  set.add({1, 1, 1}, {0, 1, 1}, {1, 0, 1});
  set.add({0.2f, 0.2f, 0.5f}, {0.3f, 0.2f, 0.5f}, {0.2f, 0.3f, 0.5f});
  set.add({0.4f, 0.4f, 0.5f}, {0.5f, 0.4f, 0.5f}, {0.4f, 0.5f, 0.5f});
  set.add({0.6f, 0.6f, 0.5f}, {0.7f, 0.6f, 0.5f}, {0.6f, 0.7f, 0.5f});
  return set;
}

struct BoxRay {
  const char* name;
  Vector3 origin, direction;
  bool entersBox;
};
void PrintTo(const BoxRay& c, std::ostream* os) { *os << c.name; }

class BoxTest : public ::testing::TestWithParam<BoxRay> {};

TEST_P(BoxTest, DescendsExactlyWhenTheLineCrossesAFace) {
  const BoxRay& c = GetParam();
  TriangleSet set = unitBoxSet();
  const auto root = buildBoxTree(0, set.pointers());
  ASSERT_FALSE(isLeaf(*root));
  const Triangle* lastHit = nullptr;
  nearestInTree(c.origin, c.direction, root.get(), MISS_DISTANCE, lastHit);
  EXPECT_EQ(set.calls() > 0, c.entersBox);
  // The search with coordinates visits the same leaves.
  const int before = set.calls();
  TexCoord uv;
  nearestInTreeUV(c.origin, c.direction, uv, root.get(), MISS_DISTANCE, lastHit);
  EXPECT_EQ(set.calls() > before, c.entersBox);
}

INSTANTIATE_TEST_SUITE_P(
    BoxTree, BoxTest,
    ::testing::Values(
        BoxRay{"headOn", {0.5f, 0.5f, 5}, {0, 0, -1}, true},
        // Only the triangles' own tests reject hits behind the origin.
        BoxRay{"boxBehindTheOrigin", {0.5f, 0.5f, 5}, {0, 0, 1}, true},
        BoxRay{"besideTheBox", {2, 0.5f, 5}, {0, 0, -1}, false},
        // The line runs along the edge y = 1, z = 1: bounds are inclusive.
        BoxRay{"edgeGraze", {-3, 1, 1}, {1, 0, 0}, true},
        BoxRay{"justPastTheEdge", {-3, 1.0001f, 1}, {1, 0, 0}, false},
        // Parallel to the x faces and outside the box's x range: no face accepts it.
        BoxRay{"parallelOutside", {1.5f, -3, 0.5f}, {0, 1, 0}, false},
        // Parallel to the x and z faces but inside their ranges: enters through a y face.
        BoxRay{"parallelInside", {0.5f, -3, 0.5f}, {0, 1, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxTree, TriangleHitFromInsideTheBoxIsFound) {
  TriangleSet set = unitBoxSet();
  const auto root = buildBoxTree(0, set.pointers());
  const Triangle* lastHit = nullptr;
  TexCoord uv{-1, -1};
  EXPECT_EQ(nearestInTreeUV({0.42f, 0.42f, 0.75f}, {0, 0, -1}, uv, root.get(), MISS_DISTANCE,
                            lastHit),
            0.25f);
  EXPECT_EQ(lastHit, set.owned[3].get());
  // A search that finds nothing nearer than its start leaves lastHit and uv alone.
  uv = {-1, -1};
  EXPECT_EQ(nearestInTreeUV({0.42f, 0.42f, 0.75f}, {0, 0, -1}, uv, root.get(), 0.1f, lastHit),
            0.1f);
  EXPECT_EQ(uv.u, -1.0f);
  EXPECT_EQ(lastHit, set.owned[3].get());
}

TEST(BoxTree, AmongEqualDistancesTheFirstMetInTheWalkStays) {
  // One triangle twice, with corners in a different order, so that the two copies sort into
  // different halves: the left half is searched first whatever the list order.
  const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
  for (bool leftCopyFirstInList : {true, false}) {
    TriangleSet set;
    CountingTriangle* left = nullptr;
    CountingTriangle* right = nullptr;
    if (leftCopyFirstInList) left = set.add(a, b, c);
    right = set.add(b, c, a);
    if (!leftCopyFirstInList) left = set.add(a, b, c);
    set.add({-10, 5, 5});
    set.add({-9, 5, 5});
    set.add({5, 5, 5});
    set.add({6, 5, 5});
    const auto root = buildBoxTree(0, set.pointers());
    const Triangle* lastHit = nullptr;
    EXPECT_EQ(nearestInTree({0.25f, 0.25f, 1}, {0, 0, -1}, root.get(), MISS_DISTANCE, lastHit),
              1.0f);
    EXPECT_EQ(lastHit, left) << "left copy first in list: " << leftCopyFirstInList;
    EXPECT_NE(lastHit, right);
  }
  // Within one leaf, list order decides.
  TriangleSet pair;
  CountingTriangle* first = pair.add(a, b, c);
  pair.add(b, c, a);
  const auto leaf = buildBoxTree(0, pair.pointers());
  const Triangle* lastHit = nullptr;
  nearestInTree({0.25f, 0.25f, 1}, {0, 0, -1}, leaf.get(), MISS_DISTANCE, lastHit);
  EXPECT_EQ(lastHit, first);
}

}  // namespace
