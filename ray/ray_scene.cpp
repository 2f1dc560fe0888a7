/*
 * Prepares and renders ray's picture: fills the global settings, appends five spheres, moves the
 * scene into camera space, then renders an 800 x 800 buffer and writes it as a BMP.
 */
#include "ray/ray_scene.h"

#include "raytrace/bmp_writer.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"

namespace ray {

using raytrace::settings;

namespace {

constexpr int IMAGE_SIZE = 800;  // pixels, width and height

const raytrace::RenderOutput PICTURE{IMAGE_SIZE, IMAGE_SIZE,
                                     [](const uint8_t* pixels, const char* name) {
                                       raytrace::writeBmp(pixels, IMAGE_SIZE, IMAGE_SIZE, name);
                                     }};

}  // namespace

void initSettings() {
  settings.eye = {0.0f, 0.0f, 5.0f};
  settings.lookAt = {0.0f, 0.0f, 0.0f};
  // Perpendicular to the view direction (0, 0, -1), so the camera matrix is a rotation;
  // transformToCamera normalises it to about (0.707, 0.707, 0).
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

void renderPicture() {
  initSettings();
  buildScene();
  raytrace::transformToCamera();
  raytrace::renderImage(PICTURE, nullptr);
}

}  // namespace ray
