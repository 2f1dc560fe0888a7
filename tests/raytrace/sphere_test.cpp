#include "raytrace/sphere.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace raytrace;

namespace {

Sphere unitSphereAt(Vector3 center) { return Sphere(1.0f, center, {1, 1, 1}, {}); }

struct RayCase {
  const char* name;
  Vector3 center;
  Vector3 origin;
  Vector3 direction;
  float distance;  // expected intersect
  float chord;     // expected chordLength
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class SphereRay : public testing::TestWithParam<RayCase> {};

TEST_P(SphereRay, IntersectAndChord) {
  const RayCase& c = GetParam();
  const Sphere sphere = unitSphereAt(c.center);
  EXPECT_FLOAT_EQ(sphere.intersect(c.origin, c.direction), c.distance);
  EXPECT_FLOAT_EQ(sphere.chordLength(c.origin, c.direction), c.chord);
  TexCoord uv;
  EXPECT_FLOAT_EQ(sphere.intersectUV(c.origin, c.direction, uv), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereRay,
    testing::Values(
        // Seen head-on at distance d, a sphere of radius r is met at d - r.
        RayCase{"ahead", {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, 4.0f, 2.0f},
        RayCase{"from_centre_far_root", {0, 0, 5}, {0, 0, 5}, {0, 0, 1}, 1.0f, 2.0f},
        RayCase{"behind", {0, 0, -5}, {0, 0, 0}, {0, 0, 1}, MISS_DISTANCE, 2.0f},
        RayCase{"grazing_double_root", {1, 0, 5}, {0, 0, 0}, {0, 0, 1}, 5.0f, 0.0f},
        RayCase{"on_surface_entering", {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, 0.0f, 2.0f},
        RayCase{"line_misses", {3, 0, 5}, {0, 0, 0}, {0, 0, 1}, MISS_DISTANCE, -1.0f}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(Sphere, SurfaceCoordinatesFollowPoleAndSeam) {
  Sphere sphere = unitSphereAt({0, 0, 0});
  sphere.poleAxis = {0, 1, 0};
  sphere.seamAxis = {0, 0, 1};

  TexCoord uv{0.7f, 0.7f};
  EXPECT_FLOAT_EQ(sphere.intersectUV({0, 0, 5}, {0, 0, -1}, uv), 4.0f);
  EXPECT_NEAR(uv.v, 0.5f, 1e-6f);  // on the equator
  // On the seam: the side test is 0 there, so u comes out as 1, the same meridian as 0.
  EXPECT_FLOAT_EQ(uv.u, 1.0f);

  // A quarter turn from the seam, on the side that poleAxis x seamAxis points to.
  ASSERT_FLOAT_EQ(sphere.intersectUV({5, 0, 0}, {-1, 0, 0}, uv), 4.0f);
  EXPECT_NEAR(uv.u, 0.25f, 1e-6f);
  ASSERT_FLOAT_EQ(sphere.intersectUV({-5, 0, 0}, {1, 0, 0}, uv), 4.0f);
  EXPECT_NEAR(uv.u, 0.75f, 1e-6f);

  // At the pole u is undefined and kept.
  uv = {0.3f, 0.0f};
  EXPECT_FLOAT_EQ(sphere.intersectUV({0, 5, 0}, {0, -1, 0}, uv), 4.0f);
  EXPECT_FLOAT_EQ(uv.v, 1.0f);
  EXPECT_FLOAT_EQ(uv.u, 0.3f);
}

TEST(Sphere, RotateMovesAxesOnlyWhenTexturedOrBumpMapped) {
  const Matrix3 quarterTurnAboutZ{{0, -1, 0, 1, 0, 0, 0, 0, 1}};
  Sphere plain = unitSphereAt({1, 0, 0});
  plain.poleAxis = {1, 0, 0};
  plain.rotate(quarterTurnAboutZ);
  EXPECT_FLOAT_EQ(plain.center.y, 1.0f);
  EXPECT_FLOAT_EQ(plain.poleAxis.x, 1.0f);

  Sphere textured = unitSphereAt({1, 0, 0});
  textured.textured = true;
  textured.poleAxis = {1, 0, 0};
  textured.seamAxis = {0, 0, 1};
  textured.rotate(quarterTurnAboutZ);
  EXPECT_FLOAT_EQ(textured.poleAxis.y, 1.0f);
  EXPECT_FLOAT_EQ(textured.seamAxis.z, 1.0f);

  textured.translate({1, 2, 3});
  EXPECT_FLOAT_EQ(textured.center.x, 1.0f);
  EXPECT_FLOAT_EQ(textured.center.y, 3.0f);
  EXPECT_FLOAT_EQ(textured.poleAxis.y, 1.0f);  // directions do not move
}

TEST(Sphere, ConstructorFillsMaterialAndQueriesAnswerIt) {
  const Sphere sphere(2.0f, {1, 2, 3}, {1.0f, 0.5f, 0.25f}, {0.8f, 0.5f, 0.3f, 1.5f});
  Vector3 color;
  EXPECT_EQ(&sphere.getColor(color), &color);
  EXPECT_FLOAT_EQ(color.y, 0.5f);
  EXPECT_FLOAT_EQ(sphere.getDiffuse(), 0.8f);
  EXPECT_FLOAT_EQ(sphere.getSpecular(), 0.5f);
  EXPECT_FLOAT_EQ(sphere.getTransparency(), 0.3f);
  EXPECT_FLOAT_EQ(sphere.getRefractiveIndex(), 1.5f);
  EXPECT_FALSE(sphere.isTextured());
  EXPECT_FALSE(sphere.isBumpMapped());
  Vector3 normal;
  sphere.normalAt({1, 2, 5}, normal);  // not normalised
  EXPECT_FLOAT_EQ(normal.z, 2.0f);
}

TEST(Sphere, TangentsAreTheParametrisationDerivatives) {
  // p(u, v) = (sin pi v sin 2pi u, cos pi v, sin pi v cos 2pi u), differentiated numerically.
  auto p = [](double u, double v) {
    return std::array<double, 3>{std::sin(M_PI * v) * std::sin(2 * M_PI * u), std::cos(M_PI * v),
                                 std::sin(M_PI * v) * std::cos(2 * M_PI * u)};
  };
  const Sphere sphere = unitSphereAt({0, 0, 0});
  for (TexCoord uv : {TexCoord{0.1f, 0.3f}, TexCoord{0.6f, 0.8f}}) {
    TangentPair t;
    sphere.tangentsAt(uv, t);
    const double h = 1e-6;
    const auto dv0 = p(uv.u, uv.v + h), dv1 = p(uv.u, uv.v - h);
    const auto du0 = p(uv.u + h, uv.v), du1 = p(uv.u - h, uv.v);
    // The first tangent is the v derivative divided by pi, the second the u one by 2 pi.
    EXPECT_NEAR(t.first.x, (dv0[0] - dv1[0]) / (2 * h) / M_PI, 1e-4);
    EXPECT_NEAR(t.first.y, (dv0[1] - dv1[1]) / (2 * h) / M_PI, 1e-4);
    EXPECT_NEAR(t.first.z, (dv0[2] - dv1[2]) / (2 * h) / M_PI, 1e-4);
    EXPECT_NEAR(t.second.x, (du0[0] - du1[0]) / (2 * h) / (2 * M_PI), 1e-4);
    EXPECT_NEAR(t.second.y, 0.0, 1e-6);
    EXPECT_NEAR(t.second.z, (du0[2] - du1[2]) / (2 * h) / (2 * M_PI), 1e-4);
  }
}

}  // namespace
