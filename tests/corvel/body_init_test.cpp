// Mass properties from point masses at the vertices.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "corvel/body_init.h"

namespace corvel {

namespace {

// The eight corners of a unit cube around centre, one per sign combination of ±0.5 on each axis.
std::vector<Vector3> cubeCorners(const Vector3& centre) {
  std::vector<Vector3> corners;
  for (float x : {-0.5f, 0.5f}) {
    for (float y : {-0.5f, 0.5f}) {
      for (float z : {-0.5f, 0.5f}) corners.push_back(centre + Vector3{x, y, z});
    }
  }
  return corners;
}

// Calls initBody with inverse mass and vertices from the caller, every other argument empty or
// default, identity orientation and display list 7. The cube test reads the 7 back.
bool build(RigidBody& body, const std::vector<Vector3>& vertices, float inverseMass, std::string& error) {
  return initBody(body, vertices, {}, inverseMass, {}, identityMatrix(), {}, OrientedBox{}, 7, error);
}

// Inertia tensor of equal point masses about their centroid, in double: the reference.
std::array<double, 9> tensorOf(const std::vector<Vector3>& vertices, double mass) {
  // First the centroid, then each point's share mass/n adds m(y²+z²) and its kin on the diagonal
  // and subtracts the products off it. For the unit cube with mass 1, each diagonal entry is 8 ·
  // 1/8 · (0.25 + 0.25) = 0.5.
  double cx = 0, cy = 0, cz = 0;
  for (const Vector3& v : vertices) cx += v.x, cy += v.y, cz += v.z;
  const double n = static_cast<double>(vertices.size());
  cx /= n, cy /= n, cz /= n;
  std::array<double, 9> t{};
  for (const Vector3& v : vertices) {
    const double x = v.x - cx, y = v.y - cy, z = v.z - cz, m = mass / n;
    t[0] += m * (y * y + z * z), t[4] += m * (x * x + z * z), t[8] += m * (x * x + y * y);
    t[1] -= m * x * y, t[2] -= m * x * z, t[5] -= m * y * z;
  }
  // The tensor is symmetric, so the lower triangle copies the upper.
  t[3] = t[1], t[6] = t[2], t[7] = t[5];
  return t;
}

// Repeating every corner three times gives 24 points of mass 1/24 each. This yields the same
// tensor and centroid, so all three lists must give position (1,2,3) and inverse tensor
// 2·identity.
TEST(InitBody, UnitCubeHasHalfIdentityTensorInAnyCornerOrderAndRepetition) {
  std::vector<Vector3> corners = cubeCorners({1, 2, 3});
  std::vector<Vector3> reversed(corners.rbegin(), corners.rend());
  std::vector<Vector3> perFace;  // each corner three times, as a mesh listing corners per face
  for (int repeat = 0; repeat < 3; ++repeat) perFace.insert(perFace.end(), corners.begin(), corners.end());
  for (const auto& vertices : {corners, reversed, perFace}) {
    RigidBody body;
    std::string error;
    ASSERT_TRUE(build(body, vertices, 1.0f, error)) << error;
    EXPECT_FLOAT_EQ(1.0f, body.position.x);
    EXPECT_FLOAT_EQ(2.0f, body.position.y);
    EXPECT_FLOAT_EQ(3.0f, body.position.z);
    EXPECT_TRUE(body.meshCentroid == body.position);
    const Matrix3 twice = {{2, 0, 0, 0, 2, 0, 0, 0, 2}};  // inverse of 0.5·identity
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(twice.m[i], body.inverseInertiaBody.m[i], 1e-5) << i;
    EXPECT_EQ(7u, body.displayList);
  }
}

// The centroid of the four points is (1, 0.5, 1.5). Body vertices are the points minus the
// centroid, for example (4,0,0) → (3, -0.5, -1.5). An inverse mass of 0 gives an all-zero inverse
// inertia.
TEST(InitBody, ImmovableBodyIsCentredWithZeroInverseInertia) {
  const std::vector<Vector3> vertices = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {0, 0, 6}};
  RigidBody body;
  std::string error;
  ASSERT_TRUE(build(body, vertices, 0.0f, error)) << error;
  EXPECT_TRUE(body.position == (Vector3{1, 0.5f, 1.5f}));
  EXPECT_TRUE(body.bodyVertices[1] == (Vector3{3, -0.5f, -1.5f}));
  for (float e : body.inverseInertiaBody.m) EXPECT_EQ(0.0f, e);
}

std::vector<Vector3> asymmetricPoints() {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> value(-1.0f, 1.5f);
  std::vector<Vector3> points;
  for (int i = 0; i < 9; ++i) points.push_back({value(rng), 0.5f * value(rng), 2.0f * value(rng)});
  return points;
}

TEST(InitBody, InverseTimesTensorIsIdentityForAsymmetricPoints) {
  const auto points = asymmetricPoints();
  for (float inverseMass : {1.0f, 0.25f}) {
    RigidBody body;
    std::string error;
    ASSERT_TRUE(build(body, points, inverseMass, error)) << error;
    // The reference mass is 1/inverseMass: 1 and 4 for the two runs.
    const auto tensor = tensorOf(points, 1.0 / inverseMass);
    ASSERT_GT(std::fabs(tensor[1]), 0.01) << "the fixture must have products of inertia";
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        double sum = 0.0;
        // Multiplies the body's inverse inertia by the double-precision reference tensor; the
        // product must be the identity to within 1e-4.
        for (int k = 0; k < 3; ++k) sum += double(body.inverseInertiaBody.m[3 * i + k]) * tensor[3 * k + j];
        EXPECT_NEAR(i == j ? 1.0 : 0.0, sum, 1e-4) << i << ", " << j;
      }
    }
  }
}

// Translating the mesh moves the centre by the shift, but the body-frame vertices and inverse
// inertia must stay as they were.
TEST(InitBody, TranslatedMeshKeepsBodyFrameAndMovesCentre) {
  const auto points = asymmetricPoints();
  const Vector3 shift{10, -3, 0.5f};
  std::vector<Vector3> moved;
  for (const Vector3& p : points) moved.push_back(p + shift);
  RigidBody a, b;
  std::string error;
  ASSERT_TRUE(build(a, points, 1.0f, error));
  ASSERT_TRUE(build(b, moved, 1.0f, error));
  EXPECT_NEAR(a.position.x + shift.x, b.position.x, 1e-5);
  EXPECT_NEAR(a.position.y + shift.y, b.position.y, 1e-5);
  EXPECT_NEAR(a.meshCentroid.z + shift.z, b.meshCentroid.z, 1e-5);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(a.bodyVertices[i].x, b.bodyVertices[i].x, 1e-5);
    EXPECT_NEAR(a.bodyVertices[i].y, b.bodyVertices[i].y, 1e-5);
    EXPECT_NEAR(a.bodyVertices[i].z, b.bodyVertices[i].z, 1e-5);
  }
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(a.inverseInertiaBody.m[i], b.inverseInertiaBody.m[i], 1e-3);
}

TEST(InitBody, InitialOrientationAndMomentumGiveWorldAngularVelocity) {
  // A thin rod along body x turned a quarter about z, so that it lies along world y. Spun about
  // world y it spins about its own long axis, where its moment is smallest (8 · 1/8 · 0.02).
  const std::vector<Vector3> rod = {{-2, -0.1f, -0.1f}, {2, 0.1f, 0.1f}, {-2, 0.1f, -0.1f}, {2, -0.1f, 0.1f},
                                    {-2, -0.1f, 0.1f},  {2, 0.1f, -0.1f}, {-2, 0.1f, 0.1f}, {2, -0.1f, -0.1f}};
  const Matrix3 quarterTurn = {{0, -1, 0, 1, 0, 0, 0, 0, 1}};
  RigidBody body;
  std::string error;
  ASSERT_TRUE(initBody(body, rod, {}, 1.0f, {}, quarterTurn, {0, 1, 0}, OrientedBox{}, 1, error)) << error;
  // The moment about the rod's long axis is 0.02, so an angular momentum of 1 about world y gives
  // ω = 1 / 0.02 = 50 about y.
  EXPECT_NEAR(50.0f, body.angularVelocity.y, 1e-2);
  EXPECT_NEAR(0.0f, body.angularVelocity.x, 1e-4);
}

// A mesh initBody must refuse, with a fragment of the error text it must give.
struct RefusedMesh {
  const char* name;
  std::vector<Vector3> vertices;
  float inverseMass;
  const char* message;  // a fragment the refusal must contain
};

class InitBodyRefuses : public ::testing::TestWithParam<RefusedMesh> {};

TEST_P(InitBodyRefuses, DegenerateMeshWithMessage) {
  RigidBody body;
  std::string error;
  EXPECT_FALSE(build(body, GetParam().vertices, GetParam().inverseMass, error));
  EXPECT_NE(std::string::npos, error.find(GetParam().message)) << error;
}

// Empty meshes fail whether movable or immovable. Coincident or collinear points give a movable
// body a singular tensor. Each case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitBodyRefuses,
    ::testing::Values(RefusedMesh{"NoVertices", {}, 1.0f, "no vertices"},
                      RefusedMesh{"NoVerticesImmovable", {}, 0.0f, "no vertices"},
                      RefusedMesh{"OnePoint", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, 1.0f, "singular"},
                      RefusedMesh{"OnOneLine", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {-1, -1, -1}}, 1.0f, "singular"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InitBody, ImmovableBodyOnALineIsAccepted) {
  // An immovable body never needs an inverse inertia, so a flat or thin mesh is fine.
  RigidBody body;
  std::string error;
  // These collinear points would be refused as OnOneLine if the body were movable.
  EXPECT_TRUE(build(body, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.0f, error)) << error;
}

}  // namespace

}  // namespace corvel
