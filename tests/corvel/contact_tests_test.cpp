// The geometric contact tests on hand-placed triangles, edges and points.

#include <gtest/gtest.h>

#include <string>

#include "corvel/contact_tests.h"

namespace corvel {

namespace {

// A right triangle in the plane z = 0.
const Vector3 F1{0, 0, 0}, F2{2, 0, 0}, F3{0, 2, 0};
const Vector3 UNSET{9, 9, 9};  // what the record held before the test

PairContact freshContact() {
  PairContact c;
  c.point = UNSET;
  c.normal = UNSET;
  c.hasPlane = false;
  return c;
}

struct VertexFaceCase {
  const char* name;
  Vector3 vertex;   // world vertex of the other body
  Vector3 centre;   // that body's centre of mass
  bool hit;
  Vector3 point;    // expected contact point when hit
  Vector3 normal;   // expected normal when hit (toward the centre)
};

class VertexFace : public ::testing::TestWithParam<VertexFaceCase> {};

TEST_P(VertexFace, FindsWhereTheSegmentToTheCentreCrossesTheFace) {
  const auto& c = GetParam();
  PairContact contact = freshContact();
  EXPECT_EQ(c.hit, testVertexFace(F1, F2, F3, c.vertex, c.centre, contact));
  if (c.hit) {
    EXPECT_NEAR(c.point.x, contact.point.x, 1e-6);
    EXPECT_NEAR(c.point.y, contact.point.y, 1e-6);
    EXPECT_NEAR(c.point.z, contact.point.z, 1e-6);
    EXPECT_TRUE(contact.normal == c.normal);
    EXPECT_TRUE(contact.hasPlane);
  } else {
    EXPECT_TRUE(contact.point == UNSET && contact.normal == UNSET && !contact.hasPlane) << "a miss writes nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VertexFace,
    ::testing::Values(
        VertexFaceCase{"ThroughFromBelow", {0.5f, 0.5f, -0.1f}, {0.5f, 0.5f, 1}, true, {0.5f, 0.5f, 0}, {0, 0, 1}},
        VertexFaceCase{"ThroughFromAbove", {0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, -1}, true, {0.5f, 0.5f, 0}, {0, 0, -1}},
        VertexFaceCase{"SlantedSegment", {0.2f, 0.2f, -0.5f}, {1.2f, 0.2f, 0.5f}, true, {0.7f, 0.2f, 0}, {0, 0, 1}},
        // On the plane with the centre off it: the product is 0, so s = 0 and the point is the vertex.
        VertexFaceCase{"VertexOnPlane", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 1}, true, {0.5f, 0.5f, 0}, {0, 0, 1}},
        VertexFaceCase{"CrossingOnAnEdge", {1, 0, -0.1f}, {1, 0, 1}, true, {1, 0, 0}, {0, 0, 1}},
        VertexFaceCase{"SameSideAsCentre", {0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, 1}, false, {}, {}},
        VertexFaceCase{"CrossingOutsideTriangle", {1.5f, 1.5f, -0.1f}, {1.5f, 1.5f, 1}, false, {}, {}},
        VertexFaceCase{"BothOnPlane", {0.5f, 0.5f, 0}, {1, 1, 0}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VertexFace, DegenerateTriangleNeverHits) {
  PairContact contact = freshContact();
  EXPECT_FALSE(testVertexFace(F1, F2, F2, {0.5f, 0, -0.1f}, {0.5f, 0, 1}, contact));
  EXPECT_FALSE(testVertexFace(F1, F1, F1, {0, 0, -0.1f}, {0, 0, 1}, contact));
  EXPECT_FALSE(contact.hasPlane);
}

// Edge p0→p1 along x with the centre g above it spans a triangle in z = 0.
const Vector3 P0{0, 0, 0}, P1{2, 0, 0}, G{1, 1, 0};

struct EdgeEdgeCase {
  const char* name;
  Vector3 q0, q1;  // the other body's edge
  bool hit;
  Vector3 point;   // expected when hit
};

class EdgeEdge : public ::testing::TestWithParam<EdgeEdgeCase> {};

TEST_P(EdgeEdge, FindsWhereTheOtherEdgePiercesTheEdgeTriangle) {
  const auto& c = GetParam();
  PairContact contact = freshContact();
  contact.hasPlane = true;
  EXPECT_EQ(c.hit, testEdgeEdge(P0, P1, G, c.q0, c.q1, contact));
  EXPECT_FALSE(contact.hasPlane) << "every call clears the cached plane";
  // The normal is (p1 - p0) x (q1 - q0), normalised, whatever the result.
  Vector3 expected = cross(P1 - P0, c.q1 - c.q0);
  normalizeVector(expected);
  EXPECT_TRUE(contact.normal == expected);
  if (c.hit) {
    EXPECT_NEAR(c.point.x, contact.point.x, 1e-6);
    EXPECT_NEAR(c.point.y, contact.point.y, 1e-6);
    EXPECT_NEAR(c.point.z, contact.point.z, 1e-6);
  } else {
    EXPECT_TRUE(contact.point == UNSET);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeEdge,
    ::testing::Values(EdgeEdgeCase{"Pierces", {1, 0.2f, -1}, {1, 0.2f, 1}, true, {1, 0.2f, 0}},
                      EdgeEdgeCase{"PiercesNearTheEdge", {0.5f, 0.01f, 1}, {0.5f, 0.01f, -3}, true, {0.5f, 0.01f, 0}},
                      EdgeEdgeCase{"PassesOutside", {1, 2, -1}, {1, 2, 1}, false, {}},
                      EdgeEdgeCase{"StopsShortOfThePlane", {1, 0.2f, -1}, {1, 0.2f, -0.5f}, false, {}},
                      EdgeEdgeCase{"ParallelToThePlane", {0, 0.5f, 0}, {1, 0.5f, 0}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EdgeEdge, NormalOfTheHitIsUnitAndHandDerived) {
  PairContact contact = freshContact();
  ASSERT_TRUE(testEdgeEdge(P0, P1, G, {1, 0.2f, -1}, {1, 0.2f, 1}, contact));
  // (2, 0, 0) x (0, 0, 2) = (0, -4, 0).
  EXPECT_TRUE(contact.normal == (Vector3{0, -1, 0}));
}

struct StraddleCase {
  const char* name;
  Vector3 b[3];  // the second triangle; the first is F1, F2, F3 in z = 0
  bool straddle;
};

class Straddle : public ::testing::TestWithParam<StraddleCase> {};

TEST_P(Straddle, EachTriangleMeetsTheOthersPlane) {
  const Vector3 a[3] = {F1, F2, F3};
  const auto& c = GetParam();
  EXPECT_EQ(c.straddle, trianglesStraddle(a, c.b));
  // The relation does not depend on which triangle comes first.
  EXPECT_EQ(c.straddle, trianglesStraddle(c.b, a));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Straddle,
    ::testing::Values(StraddleCase{"Crossing", {{0.5f, 0.5f, -1}, {0.5f, 0.5f, 1}, {0.5f, -1, 0.5f}}, true},
                      StraddleCase{"AllAbove", {{0, 0, 1}, {1, 0, 1}, {0, 1, 2}}, false},
                      StraddleCase{"AllBelow", {{0, 0, -1}, {1, 0, -1}, {0, 1, -2}}, false},
                      StraddleCase{"TouchingWithOneCorner", {{0.5f, 0.5f, 0}, {1, 0, 1}, {0, 1, 1}}, true},
                      // b crosses a's plane, but far off to the side, so a lies wholly on one
                      // side of b's plane.
                      StraddleCase{"CrossesThePlaneElsewhere", {{5, 0, -1}, {5, 0, 1}, {5, 1, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace corvel
