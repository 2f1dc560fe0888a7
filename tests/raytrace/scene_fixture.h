#pragma once

#include <gtest/gtest.h>

#include "raytrace/scene.h"
#include "raytrace/sphere.h"

// An empty global scene with ray's shading values (ambient 0.1 of white, depth 16, exponent
// 25, one white light far up and to the right); emptied again after each test.
class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    raytrace::resetSceneForTests();
    raytrace::settings.ambientColor = {255, 255, 255};
    raytrace::settings.ambientIntensity = 0.1f;
    raytrace::settings.maxDepth = 16;
    raytrace::settings.specularExponent = 25;
    raytrace::settings.lights[0] = {{25.5f, 25.5f, 25.5f}, {255, 255, 255}};
    raytrace::settings.lightCount = 1;
  }
  void TearDown() override { raytrace::resetSceneForTests(); }

  static raytrace::Sphere* addSphere(raytrace::Vector3 center, float radius,
                                     raytrace::Vector3 color, raytrace::Material material) {
    auto* sphere = new raytrace::Sphere(radius, center, color, material);
    raytrace::objects.push_back(sphere);
    return sphere;
  }
};
