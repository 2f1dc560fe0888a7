#pragma once

#include <gtest/gtest.h>

#include "scene.h"
#include "sphere.h"

// An empty global scene with ray's shading values (ambient 0.1 of white, depth 16, exponent
// 25, one white light far up and to the right); emptied again after each test.
class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    resetSceneForTests();
    settings.ambientColor = {255, 255, 255};
    settings.ambientIntensity = 0.1f;
    settings.maxDepth = 16;
    settings.specularExponent = 25;
    settings.lights[0] = {{25.5f, 25.5f, 25.5f}, {255, 255, 255}};
    settings.lightCount = 1;
  }
  void TearDown() override { resetSceneForTests(); }

  static Sphere* addSphere(Vector3 center, float radius, Vector3 color, Material material) {
    auto* sphere = new Sphere(radius, center, color, material);
    objects.push_back(sphere);
    return sphere;
  }
};
