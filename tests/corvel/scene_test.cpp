// The scene set-up and the determinism of the whole simulation.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "corvel/frame_step.h"
#include "corvel/scene.h"
#include "scene_builder.h"

namespace corvel {

namespace {

using testscene::WorldTest;

// The scene reads its meshes by relative name: run it in the data folder.
class SceneTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(DATA_DIR);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    WorldTest::TearDown();
  }
  void build() {
    std::string error;
    ASSERT_TRUE(buildScene(nullptr, error)) << error;
  }

 private:
  std::filesystem::path previous_;
};

// Record index of pair (j, k) by the closed form: pairs of all earlier j, then k - j - 1.
int pairIndex(int j, int k, int n) { return j * (2 * n - j - 1) / 2 + (k - j - 1); }

TEST_F(SceneTest, BuildsNinetyOneBodiesWithTheirStartingState) {
  build();
  ASSERT_EQ(91, bodyCount());
  ASSERT_EQ(4095u, simulation.pairContacts.size());
  for (int i = 0; i < 91; ++i) {
    const RigidBody& body = *simulation.bodies[i];
    EXPECT_EQ(unsigned(i + 1), body.displayList);
    EXPECT_EQ(identityMatrix().m, body.orientation.m);
    const Vector3 expectedVelocity = i >= 60 && i < 90 ? Vector3{0, 0, -25} : Vector3{};
    EXPECT_TRUE(body.velocity == expectedVelocity) << "body " << i;
    EXPECT_TRUE(body.box.centre == body.position);
  }
  // Offsets are the decimal sums rounded once: 11.7, not 1.7f + 10.
  EXPECT_TRUE(simulation.bodies[0]->position == (Vector3{0.5f, 1, 0.2f}));
  EXPECT_TRUE(simulation.bodies[20]->position == (Vector3{1, 11.7f, 1.4f}));
  EXPECT_TRUE(simulation.bodies[89]->position == (Vector3{0.2f, 13.5f, 17.5f}));
  const RigidBody& ground = *simulation.bodies[90];
  EXPECT_EQ(0.0f, ground.inverseMass);
  for (float e : ground.inverseInertiaBody.m) EXPECT_EQ(0.0f, e);
  EXPECT_TRUE(ground.position == (Vector3{0, -4.5f, 0}));
  EXPECT_TRUE(ground.box.halfExtents == (Vector3{5, 1.5f, 5}));
  EXPECT_TRUE(simulation.gravity == (Vector3{0, -20, 0}));
}

TEST_F(SceneTest, PairRecordsFollowTheListOrderAndCacheTrueSeparatingPlanes) {
  build();
  const int n = bodyCount();
  int withPlane = 0;
  for (int j = 0; j < n; ++j) {
    for (int k = j + 1; k < n; ++k) {
      const PairContact& c = simulation.pairContacts[pairIndex(j, k, n)];
      const RigidBody& a = *simulation.bodies[j];
      const RigidBody& b = *simulation.bodies[k];
      ASSERT_TRUE(c.bodyA == &a && c.bodyB == &b) << j << ", " << k;
      if (c.hasPlane) {
        ++withPlane;
        // The cached plane through a corner of the face: all of A strictly in front, all of B
        // behind or on it.
        const Vector3& p = b.worldVertices[b.faces[c.faceIndex].vertex[0]];
        for (const Vector3& v : a.worldVertices) ASSERT_GT(dot(c.normal, v - p), 0.0f) << j << ", " << k;
        for (const Vector3& v : b.worldVertices) ASSERT_LE(dot(c.normal, v - p), 1e-6f) << j << ", " << k;
      } else {
        // No face plane separates axis-aligned cubes only when they overlap or touch.
        ASSERT_LE(std::fabs(a.position.x - b.position.x), 1.0f + 1e-6f) << j << ", " << k;
        ASSERT_LE(std::fabs(a.position.y - b.position.y), 1.0f + 1e-6f) << j << ", " << k;
        ASSERT_LE(std::fabs(a.position.z - b.position.z), 1.0f + 1e-6f) << j << ", " << k;
      }
    }
  }
  EXPECT_GT(withPlane, 4000);
  const PairContact& cubeOnGround = simulation.pairContacts[pairIndex(0, 90, n)];
  EXPECT_TRUE(cubeOnGround.hasPlane && cubeOnGround.normal == (Vector3{0, 1, 0})) << "the ground's top face";
}

TEST_F(SceneTest, MissingMeshFileStopsTheSetUpWithItsName) {
  std::filesystem::current_path(TESTS_DIR);  // no mesh files here
  std::string error;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(buildScene(nullptr, error));
  EXPECT_EQ(" opening failed!\n", ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(0u, error.rfind("cube.obj: cannot open the mesh file", 0)) << error;
  EXPECT_EQ(0, bodyCount());
}

// FNV-1a over the bits of every position and velocity.
uint64_t stateHash() {
  uint64_t hash = 14695981039346656037ull;
  for (const auto& body : simulation.bodies) {
    for (const Vector3* v : {&body->position, &body->velocity}) {
      for (float f : {v->x, v->y, v->z}) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int byte = 0; byte < 4; ++byte) {
          hash ^= (bits >> (8 * byte)) & 0xffu;
          hash *= 1099511628211ull;
        }
      }
    }
  }
  return hash;
}

// The simulation is pinned to the bit: any change of a formula, a loop order or the floating-
// point settings changes the hash. The expected value was taken from this code; when it has to
// change on purpose, the test prints the new one.
constexpr uint64_t EXPECTED_HASH_AFTER_1000_FRAMES = 0x59a59ae5f3362557ull;

TEST_F(SceneTest, ThousandFramesArePinnedToAGoldenHash) {
  build();
  for (int frame = 0; frame < 1000; ++frame) simulateFrame();
  const uint64_t hash = stateHash();
  if (hash != EXPECTED_HASH_AFTER_1000_FRAMES) {
    std::printf("hash after 1000 frames: 0x%016" PRIx64 "\n", hash);
    for (int i : {0, 45, 89}) {
      const Vector3& p = simulation.bodies[i]->position;
      std::printf("body %d position %.9g %.9g %.9g\n", i, p.x, p.y, p.z);
    }
  }
  EXPECT_EQ(EXPECTED_HASH_AFTER_1000_FRAMES, hash);

  resetSimulation();
  build();
  for (int frame = 0; frame < 1000; ++frame) simulateFrame();
  EXPECT_EQ(hash, stateHash()) << "a second run in the same process must repeat the first";
}

}  // namespace

}  // namespace corvel
