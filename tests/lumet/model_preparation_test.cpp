/*
 * Checks the steps that prepare a loaded model for rendering: centring and scaling it into a unit
 * box, scaling by a factor, one normal per triangle, and smoothed normals at the corners. Models
 * are built in memory, with no file involved. makeModel leaves element 0 of the vertex array
 * empty, so the model's 1-based indices address it directly. Facet normals must exist before
 * vertex normals are built; most tests call computeFacetNormals first, and the last test checks
 * that glmVertexNormals computes them itself. glmVertexNormals reports its count on standard
 * output, so tests capture that stream around each call.
 */
#include "lumet/assets/model_preparation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace raytrace;
using namespace lumet;

namespace {

// A model of the given vertices (1-based in the model) and triangles of vertex indices.
ObjModel makeModel(const std::vector<Vector3>& vertices,
                   const std::vector<std::array<int, 3>>& triangles = {}) {
  ObjModel model;
  model.vertexCount = static_cast<uint32_t>(vertices.size());
  // Slot 0 is an unused placeholder, so vertices.size() is always vertexCount + 1 and index 1 is
  // the first real vertex.
  model.vertices.push_back({});
  model.vertices.insert(model.vertices.end(), vertices.begin(), vertices.end());
  // Triangles, unlike vertices, start at element 0; only their vertex indices are set, and the
  // other indices keep whatever ObjTriangle starts with.
  model.triangleCount = static_cast<uint32_t>(triangles.size());
  for (const auto& t : triangles) {
    ObjTriangle triangle;
    for (int c = 0; c < 3; ++c) triangle.vertexIndex[c] = t[c];
    model.triangles.push_back(triangle);
  }
  return model;
}

// EXPECT_FLOAT_EQ allows a few units in the last place, so computed values such as sqrt(3)/2 or a
// normalised sum can still match.
void expectVector(Vector3 actual, Vector3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(UnitizeModel, ScalesBySumsOfAbsoluteBoundsAboutTheBoxCentre) {
  // x from -1 to 3, y from 0 to 1, z = 0: w = 4, h = 1, d = 0; scale 0.5, centre (1, 0.5, 0).
  ObjModel model = makeModel({{-1, 0, 0}, {3, 1, 0}, {0, 0.5f, 0}});
  // The return value is the factor applied: 2 over the largest of w, h and d, here 2 / 4 = 0.5.
  EXPECT_EQ(unitizeModel(model), 0.5f);
  // Vertex 2 (3, 1, 0) minus the centre (1, 0.5, 0) gives (2, 0.5, 0), and halving that gives (1,
  // 0.25, 0).
  expectVector(model.vertices[2], {1, 0.25f, 0});
  expectVector(model.vertices[1], {-1, -0.25f, 0});
  expectVector(model.vertices[3], {-0.5f, 0, 0});
}

TEST(UnitizeModel, AModelOnOneSideOfZeroEndsNarrowerThanTwo) {
  // x from 1 to 3: w = |3| + |1| = 4, not 2, so the model ends 1 unit wide.
  ObjModel model = makeModel({{1, 0, 0}, {3, 0, 0}});
  // The centre is x = 2, so 1 and 3 become -1 and 1 before scaling, and -0.5 and 0.5 after.
  EXPECT_EQ(unitizeModel(model), 0.5f);
  expectVector(model.vertices[1], {-0.5f, 0, 0});
  expectVector(model.vertices[2], {0.5f, 0, 0});
}

TEST(UnitizeModel, LeavesModelsWithoutExtentAlone) {
  // No vertices at all: the factor is 1.
  ObjModel empty = makeModel({});
  EXPECT_EQ(unitizeModel(empty), 1.0f);
  // Two coincident points have zero extent, and the factor must still be 1 rather than 2 divided
  // by zero.
  ObjModel point = makeModel({{0, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(unitizeModel(point), 1.0f);
  expectVector(point.vertices[1], {0, 0, 0});  // not NaN
}

TEST(ScaleModel, MultipliesEveryVertex) {
  ObjModel model = makeModel({{1, -2, 0.5f}, {0, 4, 1}});
  // The placeholder at index 0 is not checked, only the real vertices.
  scaleModel(model, 3.0f);
  expectVector(model.vertices[1], {3, -6, 1.5f});
  expectVector(model.vertices[2], {0, 12, 3});
}

TEST(ComputeFacetNormals, OneUnitNormalPerTriangleCounterClockwise) {
  // Triangle (1,2,3) has edges (2,0,0) and (0,2,0), whose cross product is (0,0,4), giving
  // (0,0,1). Triangle (1,4,2) has edges (0,0,2) and (2,0,0), giving (0,4,0) and so (0,1,0).
  ObjModel model = makeModel({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {{1, 2, 3}, {1, 4, 2}});
  computeFacetNormals(model);
  ASSERT_EQ(model.facetNormalCount, 2u);
  // Facet normals are also 1-based: two normals need three slots, and each triangle's
  // facetNormalIndex counts from 1.
  ASSERT_EQ(model.facetNormals.size(), 3u);
  EXPECT_EQ(model.triangles[0].facetNormalIndex, 1);
  EXPECT_EQ(model.triangles[1].facetNormalIndex, 2);
  expectVector(model.facetNormals[1], {0, 0, 1});
  expectVector(model.facetNormals[2], {0, 1, 0});
}

// Two triangles sharing the edge from vertex 1 to vertex 2 along x, their facets `degrees`
// apart: triangle 0 faces +z, triangle 1 is turned about the x axis.
ObjModel hinge(float degrees) {
  // Vertex 4 at (0.5, -cos, -sin) makes triangle 1's normal (0, -sin, cos). That normal is exactly
  // `degrees` away from triangle 0's (0, 0, 1).
  const float angle = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  ObjModel model = makeModel({{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, -c, -s}},
                             {{1, 2, 3}, {2, 1, 4}});
  computeFacetNormals(model);
  return model;
}

Vector3 cornerNormal(const ObjModel& model, int triangle, int corner) {
  // A corner's normal index must lie in 1..normalCount. An unset or stale index fails here as well
  // as in the comparison below.
  const int index = model.triangles[triangle].normalIndex[corner];
  EXPECT_GE(index, 1);
  EXPECT_LE(static_cast<uint32_t>(index), model.normalCount);
  return model.normals[index];
}

TEST(VertexNormals, FacetsWithinTheAngleShareOneAveragedNormal) {
  // 30 degrees is within the 45-degree limit, so the two facets are smoothed together at vertices
  // 1 and 2.
  ObjModel model = hinge(30);
  expectVector(model.facetNormals[2], {0, -0.5f, std::sqrt(3.0f) / 2});
  ::testing::internal::CaptureStdout();
  // Vertices 1 and 2 each get one shared normal, and vertices 3 and 4 get one each, which makes 4
  // normals.
  glmVertexNormals(model, 45.0f);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "glmVertexNormals(): 4 normals generated\n");
  ASSERT_EQ(model.normalCount, 4u);
  EXPECT_EQ(model.normals.size(), 5u);
  // The shared corners get the normalised sum, the bisector of the two facets (15 degrees).
  const Vector3 bisector{0, -std::sin(0.2617994f), std::cos(0.2617994f)};
  for (const auto& [triangle, corner] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
    expectVector(cornerNormal(model, triangle, corner), bisector);
  }
  // Corner 0 of triangle 0 and corner 1 of triangle 1 are both vertex 1, and they point at the
  // same stored normal.
  EXPECT_EQ(model.triangles[0].normalIndex[0], model.triangles[1].normalIndex[1]);
  expectVector(cornerNormal(model, 0, 2), {0, 0, 1});
  expectVector(cornerNormal(model, 1, 2), model.facetNormals[2]);
}

TEST(VertexNormals, FacetsBeyondTheAngleKeepTheirOwnNormals) {
  // 60 degrees is over the limit, so the facets are not merged. Each of the six corners gets its
  // own entry, holding its triangle's facet normal.
  ObjModel model = hinge(60);
  ::testing::internal::CaptureStdout();
  glmVertexNormals(model, 45.0f);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "glmVertexNormals(): 6 normals generated\n");
  ASSERT_EQ(model.normalCount, 6u);
  for (int corner = 0; corner < 3; ++corner) {
    expectVector(cornerNormal(model, 0, corner), model.facetNormals[1]);
    expectVector(cornerNormal(model, 1, corner), model.facetNormals[2]);
  }
  // Each shared vertex has two normals, one per triangle.
  EXPECT_NE(model.triangles[0].normalIndex[0], model.triangles[1].normalIndex[1]);
}

TEST(VertexNormals, OneTriangleGetsThreeCopiesOfItsFacetNormal) {
  ObjModel model = makeModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}});
  // Normals and indices left from a file must be discarded: the result has 3 normals in 4 slots,
  // not 10.
  model.normals.assign(10, Vector3{5, 5, 5});  // whatever the file had is replaced
  model.normalCount = 9;
  // A stale index pointing at normal 9 must be overwritten too, or cornerNormal would read
  // (5,5,5).
  model.triangles[0].normalIndex[0] = 9;
  computeFacetNormals(model);
  ::testing::internal::CaptureStdout();
  glmVertexNormals(model, 45.0f);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "glmVertexNormals(): 3 normals generated\n");
  ASSERT_EQ(model.normalCount, 3u);
  ASSERT_EQ(model.normals.size(), 4u);
  for (int corner = 0; corner < 3; ++corner) expectVector(cornerNormal(model, 0, corner), {0, 0, 1});
}

TEST(VertexNormals, AVertexWithoutATriangleIsReportedOnce) {
  // Vertex 3 is referenced by no triangle. It is reported once on standard error, and no normal is
  // made for it.
  ObjModel model = makeModel({{0, 0, 0}, {1, 0, 0}, {9, 9, 9}, {0, 1, 0}}, {{1, 2, 4}});
  computeFacetNormals(model);
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  glmVertexNormals(model, 45.0f);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "glmVertexNormals(): 3 normals generated\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "glmVertexNormals(): vertex w/o a triangle\n");
}

TEST(VertexNormals, ComputesMissingFacetNormalsFirst) {
  // computeFacetNormals is not called here on purpose.
  ObjModel model = makeModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}});
  ::testing::internal::CaptureStdout();
  glmVertexNormals(model, 45.0f);
  ::testing::internal::GetCapturedStdout();
  // The facet normal count is 1 afterwards, so glmVertexNormals filled in the missing facet
  // normals itself.
  EXPECT_EQ(model.facetNormalCount, 1u);
  expectVector(cornerNormal(model, 0, 1), {0, 0, 1});
}

}  // namespace
