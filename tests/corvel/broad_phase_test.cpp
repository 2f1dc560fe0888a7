// Box overlap, separating planes and the order of the collision pass.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "corvel/broad_phase.h"
#include "corvel/collision_pass.h"
#include "corvel/narrow_phase.h"
#include "scene_builder.h"

namespace corvel {

namespace {

using testscene::addTestCube;
using testscene::finishWorld;
using testscene::WorldTest;

OrientedBox unitBox(const Vector3& centre, const Matrix3& rotation = identityMatrix()) {
  OrientedBox box;
  box.centre = centre;
  box.halfExtents = {0.5f, 0.5f, 0.5f};
  setUnitAxes(box);
  for (int k = 0; k < 3; ++k) box.worldAxes[k] = transformVector(rotation, box.bodyAxes[k]);
  return box;
}

Matrix3 rotation(const Vector3& axis, double angle) {
  // Rodrigues' formula in double, for a unit axis.
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  const double x = axis.x, y = axis.y, z = axis.z;
  return {{float(t * x * x + c), float(t * x * y - s * z), float(t * x * z + s * y),
           float(t * x * y + s * z), float(t * y * y + c), float(t * y * z - s * x),
           float(t * x * z - s * y), float(t * y * z + s * x), float(t * z * z + c)}};
}

TEST(BoxesOverlap, TouchingCountsAndAGapSeparates) {
  for (const Vector3& direction : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, -1}}) {
    EXPECT_TRUE(boxesOverlap(unitBox({}), unitBox(1.0f * direction)));
    EXPECT_TRUE(boxesOverlap(unitBox({}), unitBox(0.6f * direction)));
    EXPECT_FALSE(boxesOverlap(unitBox({}), unitBox(1.01f * direction)));
    EXPECT_FALSE(boxesOverlap(unitBox(1.01f * direction), unitBox({})));
  }
}

// The eight corners of a box, in double.
std::array<std::array<double, 3>, 8> corners(const OrientedBox& box) {
  std::array<std::array<double, 3>, 8> out{};
  int n = 0;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      for (int sz : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
          const auto component = [&](const Vector3& v) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
          out[n][i] = component(box.centre) + sx * box.halfExtents.x * component(box.worldAxes[0]) +
                      sy * box.halfExtents.y * component(box.worldAxes[1]) +
                      sz * box.halfExtents.z * component(box.worldAxes[2]);
        }
        ++n;
      }
    }
  }
  return out;
}

// Do the corner projections of the two boxes on axis l leave a gap?
bool gapOnAxis(const OrientedBox& a, const OrientedBox& b, const std::array<double, 3>& l) {
  const auto range = [&](const OrientedBox& box) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const auto& c : corners(box)) {
      const double p = c[0] * l[0] + c[1] * l[1] + c[2] * l[2];
      lo = std::min(lo, p), hi = std::max(hi, p);
    }
    return std::pair<double, double>(lo, hi);
  };
  const auto ra = range(a), rb = range(b);
  return ra.second < rb.first || rb.second < ra.first;
}

std::array<double, 3> toArray(const Vector3& v) { return {v.x, v.y, v.z}; }

std::array<double, 3> crossArray(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Brute force over a grid of placements: the box test equals a projection of all corners on the
// six face axes, and for some placements only an edge-pair axis would have found the gap.
TEST(BoxesOverlap, TestsTheSixFaceAxesOnlyAgainstCornerProjections) {
  const Matrix3 turnA = rotation({0, 0, 1}, M_PI / 4);
  const Matrix3 turnB = rotation({1, 0, 0}, M_PI / 4);
  int edgeOnlyGaps = 0;
  for (double x = -1.53; x <= 1.6; x += 0.137) {
    for (double y = -1.47; y <= 1.6; y += 0.131) {
      for (double z = -1.51; z <= 1.6; z += 0.143) {
        const OrientedBox a = unitBox({0, 0, 0}, turnA);
        const OrientedBox b = unitBox({float(x), float(y), float(z)}, turnB);
        bool faceGap = false;
        for (const auto* box : {&a, &b}) {
          for (const Vector3& axis : box->worldAxes) faceGap = faceGap || gapOnAxis(a, b, toArray(axis));
        }
        ASSERT_EQ(!faceGap, boxesOverlap(a, b)) << "b at " << x << ", " << y << ", " << z;
        bool edgeGap = false;
        for (const Vector3& ea : a.worldAxes) {
          for (const Vector3& eb : b.worldAxes) {
            const auto l = crossArray(toArray(ea), toArray(eb));
            if (l[0] * l[0] + l[1] * l[1] + l[2] * l[2] > 1e-12) edgeGap = edgeGap || gapOnAxis(a, b, l);
          }
        }
        if (!faceGap && edgeGap) ++edgeOnlyGaps;
      }
    }
  }
  EXPECT_GT(edgeOnlyGaps, 0) << "some boxes apart only along an edge axis must count as overlapping";
}

struct PlaneCase {
  const char* name;
  Vector3 point, normal;
  bool separates;
};

class PlaneSeparates : public WorldTest, public ::testing::WithParamInterface<PlaneCase> {};

// Cube A centred at (-1, 0, 0) spans x from -1.5 to -0.5; cube B at (1, 0, 0).
TEST_P(PlaneSeparates, NeedsCentresOnOppositeSidesAndAllOfAInFront) {
  RigidBody& a = addTestCube({-1, 0, 0});
  RigidBody& b = addTestCube({1, 0, 0});
  finishWorld(false);
  EXPECT_EQ(GetParam().separates, planeSeparates(GetParam().point, GetParam().normal, a, b));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneSeparates,
    ::testing::Values(PlaneCase{"Between", {0, 0, 0}, {-1, 0, 0}, true},
                      PlaneCase{"BetweenTilted", {0, 0, 0}, {-0.8f, 0.6f, 0}, true},
                      PlaneCase{"NormalTowardB", {0, 0, 0}, {1, 0, 0}, false},
                      PlaneCase{"TouchingAsVertices", {-0.5f, 0, 0}, {-1, 0, 0}, false},
                      PlaneCase{"CutsThroughA", {-1.2f, 0, 0}, {-1, 0, 0}, false},
                      PlaneCase{"CentreOnPlane", {1, 0, 0}, {-1, 0, 0}, false},
                      PlaneCase{"BothCentresOneSide", {0, 2, 0}, {0, 1, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class SeparatingFaceTest : public WorldTest {};

TEST_F(SeparatingFaceTest, CachesTheFirstSeparatingFaceOfTheSecondBody) {
  struct Case {
    Vector3 aCentre;
    int face;       // first face of cube.obj in file order whose plane separates
    Vector3 normal;
  };
  // cube.obj lists the faces -x, -x, +x, +x, -y, -y, +y, +y, -z, -z, +z, +z.
  for (const Case& c : {Case{{-1.5f, 0, 0}, 0, {-1, 0, 0}}, Case{{0, 1.5f, 0}, 6, {0, 1, 0}},
                        Case{{1.2f, 0, 1.3f}, 2, {1, 0, 0}}, Case{{0, 0, -2}, 8, {0, 0, -1}}}) {
    resetSimulation();
    RigidBody& a = addTestCube(c.aCentre);
    RigidBody& b = addTestCube({0, 0, 0});
    finishWorld(false);
    PairContact contact;
    contact.bodyA = &a;
    contact.bodyB = &b;
    ASSERT_TRUE(findSeparatingFace(a, b, contact));
    EXPECT_EQ(c.face, contact.faceIndex);
    EXPECT_TRUE(contact.normal == c.normal) << "outward, away from b's centre";
    EXPECT_TRUE(contact.hasPlane);
  }
}

TEST_F(SeparatingFaceTest, InterpenetratingBodiesLeaveTheRecordAlone) {
  RigidBody& a = addTestCube({0.3f, 0.2f, 0});
  RigidBody& b = addTestCube({0, 0, 0});
  finishWorld(false);
  PairContact contact;
  contact.bodyA = &a;
  contact.bodyB = &b;
  contact.faceIndex = 5;
  contact.normal = {0, 0, 1};
  EXPECT_FALSE(findSeparatingFace(a, b, contact));
  EXPECT_EQ(5, contact.faceIndex);
  EXPECT_FALSE(contact.hasPlane);
}

class CollideAllTest : public WorldTest {};

// A cached plane that still separates is trusted without a face search; once a vertex of A
// reaches it, the faces of B are searched again.
TEST_F(CollideAllTest, TrustsTheCachedPlaneUntilItFails) {
  // B's box is made loose (like the ground's) so that the pair passes the box test while B's
  // -x face plane still separates the cubes.
  RigidBody& a = addTestCube({-1.2f, 0.3f, 0});
  RigidBody& b = addTestCube({0, 0, 0});
  b.box.halfExtents = {1, 1, 1};
  finishWorld(false);
  PairContact& contact = simulation.pairContacts[0];
  ASSERT_EQ(0, contact.faceIndex) << "the -x face comes first in cube.obj";
  contact.faceIndex = 1;  // the other triangle of the -x face: the same plane
  collideAll();
  EXPECT_EQ(1, contact.faceIndex) << "a separating cached plane needs no face search";

  // Move A over B: the -x plane no longer separates, the +y plane does.
  a.position = {-0.3f, 1.2f, 0};
  integrate(a, 0.0f);
  collideAll();
  EXPECT_EQ(6, contact.faceIndex);
  EXPECT_TRUE(contact.normal == (Vector3{0, 1, 0}));
}

TEST_F(CollideAllTest, CachedFaceIndexOutsideTheSecondBodyIsNotUsed) {
  addTestCube({-1.2f, 0, 0});
  RigidBody& b = addTestCube({0, 0, 0});
  b.box.halfExtents = {1, 1, 1};
  finishWorld(false);
  PairContact& contact = simulation.pairContacts[0];
  contact.faceIndex = 12;  // one past B's faces, as a face of the other body could be numbered
  contact.hasPlane = true;
  collideAll();  // must not read past B's faces (the sanitizer build would stop here)
  EXPECT_EQ(0, contact.faceIndex) << "the faces of B are searched instead";
}

// Three cubes in a row, the middle one hit from both sides at once. The pass must visit the
// pairs (0,1), (0,2), (1,2) with records 0, 1, 2; the later pair sees the earlier impulse.
// The reference runs the same steps by hand in that order; the reversed order must differ.
void buildRow() {
  resetSimulation();
  addTestCube({-0.98f, 0.1f, 0.05f}, {4, 0, 0});
  addTestCube({0, 0, 0});
  addTestCube({0.97f, -0.1f, 0.02f}, {-4, 0, 0});
  finishWorld(false);
}

void handPass(const std::vector<std::array<int, 3>>& order) {
  for (const auto& [j, k, record] : order) {
    RigidBody& a = *simulation.bodies[j];
    RigidBody& b = *simulation.bodies[k];
    PairContact& c = simulation.pairContacts[record];
    if (!boxesOverlap(a.box, b.box)) continue;
    if (c.hasPlane && planeSeparates(b.worldVertices[b.faces[c.faceIndex].vertex[0]], c.normal, a, b)) continue;
    if (!findSeparatingFace(a, b, c)) collidePair(a, b, c);
  }
}

std::vector<Vector3> velocities() {
  std::vector<Vector3> v;
  for (const auto& body : simulation.bodies) v.push_back(body->velocity);
  return v;
}

TEST_F(CollideAllTest, VisitsPairsInListOrderWithTheirRecords) {
  buildRow();
  ASSERT_EQ(3u, simulation.pairContacts.size());
  EXPECT_TRUE(simulation.pairContacts[1].bodyA == simulation.bodies[0].get() &&
              simulation.pairContacts[1].bodyB == simulation.bodies[2].get());
  collideAll();
  const auto actual = velocities();

  buildRow();
  handPass({{0, 1, 0}, {0, 2, 1}, {1, 2, 2}});
  const auto listOrder = velocities();

  buildRow();
  handPass({{1, 2, 2}, {0, 2, 1}, {0, 1, 0}});
  const auto reversed = velocities();

  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i] == listOrder[i]) << "body " << i;
  }
  EXPECT_FALSE(actual[1] == reversed[1]) << "the fixture must be sensitive to the pair order";
}

}  // namespace

}  // namespace corvel
