/*
 * Checks ray's scene set-up through the shared raytrace globals: initSettings, buildScene and
 * transformToCamera fill `objects` and `settings`, and the tests read sphere centres, materials,
 * the light and the view size from them. Every test starts and ends with resetSceneForTests, so
 * the global scene of one test never reaches the next. The last test sends windowProc a
 * left-button message to show that a second render appends five new spheres to the same list and
 * transforms the old ones once more.
 */
#include "ray/ray_scene.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "raytrace/render.h"
#include "raytrace/scene.h"
#include "raytrace/sphere.h"
#include "raytrace/window_proc.h"
#include "support.h"

using namespace raytrace;
using namespace ray;

namespace {

class RayScene : public testing::Test {
 protected:
  void SetUp() override { resetSceneForTests(); }
  void TearDown() override { resetSceneForTests(); }

  // Casts object i to Sphere, which holds only while buildScene puts nothing but spheres in the
  // list; at() throws on an index past the end.
  static Vector3 center(size_t i) { return static_cast<Sphere*>(objects.at(i))->center; }
};

// The expected values are given to six significant digits.
void expectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The three steps run in the program's order, so every centre checked here is already in camera
// space.
TEST_F(RayScene, InCameraSpace) {
  initSettings();
  buildScene();
  transformToCamera();

  ASSERT_EQ(objects.size(), 5u);
  expectNear(center(0), {1.41421f, 1.41421f, 5}, "sphere 1");
  expectNear(center(1), {0, 0, 5}, "sphere 2");
  expectNear(center(2), {-1.41421f, -1.41421f, 5}, "sphere 3");
  expectNear(center(3), {-1, 1, 3.58579f}, "sphere 4");
  expectNear(center(4), {1, -1, 3.58579f}, "sphere 5");
  expectNear(settings.lights[0].position, {0, 36.0624f, -20.5f}, "light");
  EXPECT_NEAR(settings.viewHeight, 0.845586f, 1e-6f);
  EXPECT_NEAR(settings.viewWidth, 0.845586f, 1e-6f);

  // The first sample of pixel (400, 400) looks straight ahead and meets the middle sphere.
  const Vector3 d = sampleDirection(400, 400, 0, 0, 800, 800);
  expectNear(d, {0, 0, 1}, "centre sample");
  // Straight along z from the eye, the middle sphere centred at z 5 is first met at 5 − 1 = 4, its
  // radius being 1.
  EXPECT_FLOAT_EQ(objects[1]->intersect({0, 0, 0}, d), 4.0f);
}

TEST_F(RayScene, SpheresShareOneOrangeReflectiveMaterial) {
  initSettings();
  buildScene();
  for (const Primitive* sphere : objects) {
    Vector3 color;
    sphere->getColor(color);
    EXPECT_FLOAT_EQ(color.x, 1.0f);
    EXPECT_FLOAT_EQ(color.y, 0.5f);
    EXPECT_FLOAT_EQ(color.z, 0.25f);
    EXPECT_FLOAT_EQ(sphere->getDiffuse(), 0.8f);
    EXPECT_FLOAT_EQ(sphere->getSpecular(), 0.5f);
    EXPECT_FLOAT_EQ(sphere->getTransparency(), 0.0f);
    EXPECT_FALSE(sphere->isTextured() || sphere->isBumpMapped());
  }
  EXPECT_TRUE(settings.supersample);
  EXPECT_EQ(settings.maxDepth, 16);
  EXPECT_EQ(settings.specularExponent, 25);
}

TEST_F(RayScene, LeftButtonRunsTheWholePassAgainOnTheSameList) {
  testsupport::TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  leftButtonAction = renderPicture;
  // Only counts, centres and the file size are checked, none of which depends on supersampling.
  settings.supersample = false;

  // The start-up pass runs uncaptured, so the capture below holds the button pass's rows alone and
  // exactly 800 lines are counted.
  renderPicture();  // start-up
  testing::internal::CaptureStdout();
  EXPECT_EQ(windowProc(nullptr, WM_LBUTTONDOWN, 0, 0), 0);
  const std::string rows = testing::internal::GetCapturedStdout();

  // Ten spheres now: the first five moved into camera space twice, the new five once.
  ASSERT_EQ(objects.size(), 10u);
  // Index 6 is the new copy of sphere 2, placed at the scene origin and transformed once, so it
  // lands where the first copy did.
  expectNear(center(6), {0, 0, 5}, "new middle sphere");
  // The old middle sphere, already at z 5, goes through the camera transformation a second time
  // and leaves that place.
  EXPECT_GT(std::fabs(center(1).z - 5.0f), 1.0f) << "old middle sphere moved again";
  EXPECT_EQ(testsupport::lines(rows).size(), 800u);
  EXPECT_EQ(std::filesystem::file_size(dir / "picture.bmp"), 1920054u);
  // TearDown only resets the scene, so the button action and the working folder are put back here.
  leftButtonAction = nullptr;
  std::filesystem::current_path(previous);
}

}  // namespace
