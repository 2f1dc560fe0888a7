#include <cmath>

#include "scene_fixture.h"

using namespace raytrace;

namespace {

using SceneTransform = SceneTest;

TEST_F(SceneTransform, MovesAndTurnsObjectsAndOnlyTheUsedLights) {
  Sphere* sphere = addSphere({1, 0, 0}, 1, {}, {});
  settings.lights[1].position = {7, 7, 7};  // not in use
  settings.lights[0].position = {0, 1, 0};

  translateScene({1, 2, 3});
  EXPECT_FLOAT_EQ(sphere->center.x, 2.0f);
  EXPECT_FLOAT_EQ(settings.lights[0].position.z, 3.0f);
  EXPECT_FLOAT_EQ(settings.lights[1].position.x, 7.0f);

  const Matrix3 quarterTurnAboutZ{{0, -1, 0, 1, 0, 0, 0, 0, 1}};  // x -> y, y -> -x
  rotateScene(quarterTurnAboutZ);
  EXPECT_FLOAT_EQ(sphere->center.x, -2.0f);
  EXPECT_FLOAT_EQ(sphere->center.y, 2.0f);
  EXPECT_FLOAT_EQ(settings.lights[0].position.x, -3.0f);
  EXPECT_FLOAT_EQ(settings.lights[1].position.x, 7.0f);
}

TEST_F(SceneTransform, CameraLooksAlongPlusZFromTheOrigin) {
  // Eye on the x axis looking back at the origin, up along y: a point at the origin ends
  // up straight ahead at the eye's distance, one above it straight up.
  settings.eye = {3, 0, 0};
  settings.lookAt = {0, 0, 0};
  settings.up = {0, 2, 0};
  settings.fieldOfView = 1.0f;
  settings.viewDistance = 2.0f;
  settings.aspectRatio = 2.0f;
  Sphere* ahead = addSphere({0, 0, 0}, 1, {}, {});
  Sphere* above = addSphere({0, 1, 0}, 1, {}, {});

  transformToCamera();

  EXPECT_NEAR(ahead->center.x, 0.0f, 1e-6f);
  EXPECT_NEAR(ahead->center.y, 0.0f, 1e-6f);
  EXPECT_NEAR(ahead->center.z, 3.0f, 1e-6f);
  EXPECT_NEAR(above->center.y, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(settings.up.y, 1.0f);  // normalised in place
  EXPECT_NEAR(settings.viewHeight, 2.0 * 2.0 * std::tan(0.5), 1e-6);
  EXPECT_NEAR(settings.viewWidth, 2.0 * settings.viewHeight, 1e-6);
}

}  // namespace
