#include "ray_scene.h"

#include "bmp_writer.h"
#include "render.h"
#include "scene.h"
#include "sphere.h"

namespace {

constexpr int IMAGE_SIZE = 800;  // pixels, width and height

const RenderOutput PICTURE{IMAGE_SIZE, IMAGE_SIZE, [](const uint8_t* pixels, const char* name) {
                             writeBmp(pixels, IMAGE_SIZE, IMAGE_SIZE, name);
                           }};

}  // namespace

void initSettings() {
  settings.eye = {0.0f, 0.0f, 5.0f};
  settings.lookAt = {0.0f, 0.0f, 0.0f};
  settings.up = {0.5f, 0.5f, 0.0f};
  settings.fieldOfView = 0.8f;
  settings.viewDistance = 1.0f;
  settings.ambientColor = {255.0f, 255.0f, 255.0f};
  settings.ambientIntensity = 0.1f;
  settings.maxDepth = 16;
  settings.specularExponent = 25;
  settings.supersample = true;
  settings.lights[0] = {{25.5f, 25.5f, 25.5f}, {255.0f, 255.0f, 255.0f}};
}

void buildScene() {
  // Three in a row along x, touching; two against the middle one, above and below, nearer
  // the camera. All reflect with weight 0.5.
  const Vector3 centers[] = {
      {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f},
      {0.0f, 1.41421f, 1.41421f}, {0.0f, -1.41421f, 1.41421f}};
  const Vector3 orange{1.0f, 0.5f, 0.25f};
  const Material material{0.8f, 0.5f, 0.0f, 0.0f};
  for (const Vector3& center : centers) {
    objects.push_back(new Sphere(1.0f, center, orange, material));
  }
}

void renderPicture() {
  initSettings();
  buildScene();
  transformToCamera();
  renderImage(PICTURE, nullptr);
}
