/*
 * Checks Triangle's ray queries, interpolation and transforms on the right triangle that
 * unitTriangle builds. intersect and intersectUV share one parameterised table of rays, each
 * giving the expected distance or MISS_DISTANCE, and intersectUV must leave its output untouched
 * on a miss. The other tests trace corner weights by hand. normalAt and the UV come out as corner
 * values weighted by sub-triangle areas, and findHit bundles the distance, surface, normal and UV
 * under a distance limit. rotate turns corners and normals while translate moves only corners, and
 * tangentsAt gives the directions in which u and v grow.
 */
#include "lumet/triangle/triangle.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace raytrace;
using namespace lumet;

namespace {

// Corners (0,0,0), (1,0,0), (0,1,0) with distinct corner normals and uvA (0,0), uvB (1,0),
// uvC (0,1), so that interpolated values show the weights.
Triangle unitTriangle() {
  // Arguments in order: corners A, B, C, their texture coordinates, texture index 3, the corner
  // normals, a colour and the material. AnswersItsFixedQueries reads back the colour's y of 0.25.
  return Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0}, {1, 0}, {0, 1}, 3, {1, 0, 0},
                  {0, 1, 0}, {0, 0, 1}, {0.5f, 0.25f, 1.0f}, TRIANGLE_MATERIAL);
}

struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float distance;  // MISS_DISTANCE for a miss
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class TriangleRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(TriangleRays, HitAtTheDistanceOrMiss) {
  const RayCase& c = GetParam();
  const Triangle triangle = unitTriangle();
  EXPECT_EQ(triangle.intersect(c.origin, c.direction), c.distance);
  // A hit on this triangle gives u and v in 0 to 1, so -7 surviving shows nothing was written.
  TexCoord uv{-7, -7};
  EXPECT_EQ(triangle.intersectUV(c.origin, c.direction, uv), c.distance);
  if (c.distance == MISS_DISTANCE) {
    // Nothing is written on a miss.
    EXPECT_EQ(uv.u, -7);
    EXPECT_EQ(uv.v, -7);
  }
}

// edge and corner count as hits, so boundary points are inside. inThePlane, startsOnThePlane and
// behind (the plane at negative distance) all miss. slanted: direction (0, 0.6, -0.8) from z 1
// reaches z 0 after 1 / 0.8 = 1.25 units, at y -0.5 + 1.25 · 0.6 = 0.25, inside.
INSTANTIATE_TEST_SUITE_P(
    Triangle, TriangleRays,
    ::testing::Values(RayCase{"inside", {0.25f, 0.25f, 1}, {0, 0, -1}, 1.0f},
                      RayCase{"fromBelow", {0.25f, 0.25f, -1}, {0, 0, 1}, 1.0f},
                      RayCase{"edge", {0.5f, 0, 2}, {0, 0, -1}, 2.0f},
                      RayCase{"corner", {1, 0, 2}, {0, 0, -1}, 2.0f},
                      RayCase{"outsideTheHypotenuse", {1, 1, 1}, {0, 0, -1}, MISS_DISTANCE},
                      RayCase{"outsideAnEdge", {-0.01f, 0.5f, 1}, {0, 0, -1}, MISS_DISTANCE},
                      RayCase{"parallel", {0.25f, 0.25f, 1}, {1, 0, 0}, MISS_DISTANCE},
                      RayCase{"inThePlane", {-1, 0.25f, 0}, {1, 0, 0}, MISS_DISTANCE},
                      RayCase{"behind", {0.25f, 0.25f, 1}, {0, 0, 1}, MISS_DISTANCE},
                      RayCase{"startsOnThePlane", {0.25f, 0.25f, 0}, {0, 0, -1}, MISS_DISTANCE},
                      RayCase{"slanted", {0.25f, -0.5f, 1}, {0, 0.6f, -0.8f}, 1.0f / 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triangle, InterpolatesNormalAndTextureCoordinatesByTheSubAreas) {
  const Triangle triangle = unitTriangle();
  TexCoord uv;
  ASSERT_EQ(triangle.intersectUV({0.25f, 0.25f, 1}, {0, 0, -1}, uv), 1.0f);
  // Weights 0.25, 0.125, 0.125 of a sum 0.5: corner A counts half, B and C a quarter each.
  EXPECT_EQ(uv.u, 0.25f);
  EXPECT_EQ(uv.v, 0.25f);
  Vector3 n;
  // normalAt takes the hit point on the plane (z 0) and mixes normals (1,0,0), (0,1,0) and (0,0,1)
  // by 0.5, 0.25 and 0.25.
  triangle.normalAt({0.25f, 0.25f, 0}, n);
  EXPECT_EQ(n.x, 0.5f);
  EXPECT_EQ(n.y, 0.25f);
  EXPECT_EQ(n.z, 0.25f);
  const HitRecord hit = triangle.findHit({0.25f, 0.25f, 1}, {0, 0, -1}, true, MISS_DISTANCE);
  EXPECT_EQ(hit.distance, 1.0f);
  EXPECT_EQ(hit.surface, &triangle);
  // The mixed normal is returned as is, not rescaled: (0.5, 0.25, 0.25) has a length near 0.61.
  EXPECT_EQ(hit.normal.x, 0.5f);
  EXPECT_EQ(hit.normal.y, 0.25f);
  EXPECT_EQ(hit.uv.u, 0.25f);
  // With a limit of 1.0 equal to the hit distance the hit is dropped, so a hit at exactly the
  // limit counts as a miss.
  EXPECT_EQ(triangle.findHit({0.25f, 0.25f, 1}, {0, 0, -1}, true, 1.0f).distance, MISS_DISTANCE);
  // A hit at corner B takes B's values only.
  ASSERT_EQ(triangle.intersectUV({1, 0, 1}, {0, 0, -1}, uv), 1.0f);
  EXPECT_EQ(uv.u, 1.0f);
  EXPECT_EQ(uv.v, 0.0f);
  triangle.normalAt({1, 0, 0}, n);
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 1.0f);
  EXPECT_EQ(n.z, 0.0f);
}

TEST(Triangle, AnswersItsFixedQueries) {
  const Triangle textured = unitTriangle();
  EXPECT_TRUE(textured.isTextured());
  EXPECT_FALSE(textured.isBumpMapped());
  EXPECT_EQ(textured.getTextureIndex(), 3);
  EXPECT_EQ(textured.getBumpIndex(), -1);
  // chordLength answers -1 for this flat surface whatever the ray.
  EXPECT_EQ(textured.chordLength({0.25f, 0.25f, 1}, {0, 0, -1}), -1.0f);
  EXPECT_EQ(textured.getDiffuse(), 1.2f);
  EXPECT_EQ(textured.getSpecular(), 0.0f);
  EXPECT_EQ(textured.getTransparency(), 0.0f);
  EXPECT_EQ(textured.getRefractiveIndex(), 0.0f);
  Vector3 colour;
  EXPECT_EQ(&textured.getColor(colour), &colour);
  EXPECT_EQ(colour.y, 0.25f);
  const Triangle plain({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}, {}, {}, -1, {}, {}, {}, {},
                       TRIANGLE_MATERIAL);
  EXPECT_FALSE(plain.isTextured());
}

TEST(Triangle, RotateTurnsCornersAndNormals) {
  Triangle triangle = unitTriangle();
  ASSERT_EQ(triangle.intersect({0.25f, 0.25f, 1}, {0, 0, -1}), 1.0f);
  // Row-major, the matrix maps (x, y, z) to (-y, x, z): corner B (1,0,0) goes to (0,1,0) and
  // normal B (0,1,0) to (-1,0,0).
  const Matrix3 quarterTurnAboutZ{{0, -1, 0, 1, 0, 0, 0, 0, 1}};
  triangle.rotate(quarterTurnAboutZ);
  EXPECT_EQ(triangle.vertexB.x, 0.0f);
  EXPECT_EQ(triangle.vertexB.y, 1.0f);
  EXPECT_EQ(triangle.normalA.y, 1.0f);   // (1, 0, 0) turned
  EXPECT_EQ(triangle.normalB.x, -1.0f);  // (0, 1, 0) turned
  Vector3 n;
  triangle.normalAt({-0.25f, 0.25f, 0}, n);  // A's normal (1, 0, 0) turned weighs half
  EXPECT_EQ(n.y, 0.5f);
  // The turned triangle covers x <= 0 now.
  EXPECT_EQ(triangle.intersect({0.25f, 0.25f, 1}, {0, 0, -1}), MISS_DISTANCE);
  EXPECT_EQ(triangle.intersect({-0.25f, 0.25f, 1}, {0, 0, -1}), 1.0f);
  triangle.translate({0, 0, -1});
  // Moving the plane down to z -1 lengthens the same downward ray from 1 to 2.
  EXPECT_EQ(triangle.intersect({-0.25f, 0.25f, 1}, {0, 0, -1}), 2.0f);
  EXPECT_EQ(triangle.normalA.y, 1.0f);  // translation leaves normals alone
}

TEST(Triangle, TangentsPointAlongGrowingUAndV) {
  // uv (0,0), (1,0), (0,1) on corners (0,0,0), (2,0,0), (0,3,0): u grows along x by 1/2 per
  // unit, v along y by 1/3, so the tangents are (2,0,0) and (0,3,0).
  const Triangle triangle({0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0}, {1, 0}, {0, 1}, 0, {}, {}, {},
                          {}, TRIANGLE_MATERIAL);
  // Edges (2,0,0) and (0,3,0) with uv changes (1,0) and (0,1) give a uv determinant of 1, so the u
  // tangent is the first edge and the v tangent the second.
  TangentPair t;
  triangle.tangentsAt({0.3f, 0.3f}, t);
  EXPECT_FLOAT_EQ(t.first.x, 2.0f);
  EXPECT_FLOAT_EQ(t.first.y, 0.0f);
  EXPECT_FLOAT_EQ(t.second.x, 0.0f);
  EXPECT_FLOAT_EQ(t.second.y, 3.0f);
  // Coordinates that span no area give zero tangents instead of infinities.
  const Triangle flat({0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {}, {}, {}, 0, {}, {}, {}, {},
                      TRIANGLE_MATERIAL);
  // Equal texture coordinates make the uv determinant zero, the case that must yield zero vectors.
  flat.tangentsAt({}, t);
  EXPECT_EQ(t.first.x, 0.0f);
  EXPECT_EQ(t.second.y, 0.0f);
}

}  // namespace
