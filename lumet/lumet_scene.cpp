#include "lumet/lumet_scene.h"

#include <cmath>

#include "lumet/assets/model_conversion.h"
#include "lumet/assets/model_preparation.h"
#include "lumet/assets/obj_reader.h"
#include "lumet/assets/ray_object_loader.h"
#include "lumet/frame_writer.h"
#include "lumet/parallel_for.h"
#include "ray/spheres.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"

namespace lumet {

using raytrace::objects;
using raytrace::settings;
using raytrace::transformToCamera;

rayObjectLoader* models[MODEL_COUNT] = {};

namespace {

// Width over height of the 800 by 300 view plane.
constexpr float ASPECT_RATIO = 2.6666667f;

// Size the prepared model is scaled to: 2 after unitizing, times 3.
constexpr float MODEL_SCALE = 3.0f;

// Facets that differ by this many degrees or more keep a sharp edge between them.
constexpr float SMOOTHING_ANGLE = 45.0f;

// Where each copy goes: turned about the scene's z axis, then moved.
struct Placement {
  float angle;     // degrees about (0, 0, 1)
  Vector3 offset;  // added after the turn
};
constexpr Placement PLACEMENTS[MODEL_COUNT] = {
    {0, {0, 0, 0}},        {25, {3.5f, 4, -8}},   {-25, {-7, -2, -19}}, {5, {3, -2, -19}},
    {15, {4, -2, -5}},     {-7, {-7, 4, -8}},     {-5, {0, 2.5f, -15}}, {9, {-7, 2, -19}},
    {-38, {-0.5f, -3.5f, -9}}, {42, {4, 2, -14}}, {-23, {-5, -1.5f, -2}}};

}  // namespace

const RenderOutput FRAME_OUTPUT{FRAME_WIDTH, FRAME_HEIGHT,
                                [](const uint8_t* pixels, const char* fileName) {
                                  writeFrameBmp(fileName, pixels);
                                }};

void initSettings() {
  settings.eye = {0.0f, 0.0f, 5.0f};
  settings.lookAt = {0.0f, 0.0f, 0.0f};
  settings.up = {0.5f, 0.5f, 0.0f};
  settings.fieldOfView = 0.8f;
  settings.viewDistance = 1.0f;
  settings.aspectRatio = ASPECT_RATIO;
  settings.ambientColor = {255.0f, 255.0f, 255.0f};
  settings.ambientIntensity = 0.1f;
  settings.maxDepth = 8;
  settings.specularExponent = 25;
  settings.supersample = false;
  settings.lights[0] = {{0.0f, 0.5f, 6.0f}, {255.0f, 255.0f, 255.0f}};
  settings.lightCount = 1;  // one light only
}

void loadModels() {
  for (rayObjectLoader*& object : models) {
    // The file is read anew for every copy: each owns its mesh, triangles and textures.
    object = new rayObjectLoader(glmReadOBJ(MODEL_PATH));
    ObjModel& model = *object->model;
    unitizeModel(model);
    scaleModel(model, MODEL_SCALE);
    computeFacetNormals(model);
    glmVertexNormals(model, SMOOTHING_ANGLE);
  }
}

void clearScene() {
  for (Primitive* object : objects) delete object;
  objects.clear();
  initSettings();
}

void setUpScene() {
  settings.eye = {1.0f, -0.3f, 4.0f};
  settings.lookAt = {0.0f, 0.0f, 0.0f};
  settings.up = {0.0f, 1.0f, 0.0f};
  for (int i = 0; i < MODEL_COUNT; ++i) {
    objects.push_back(&glmDraw(*models[i]));
    rotateAboutAxis(*models[i], PLACEMENTS[i].angle, 0.0f, 0.0f, 1.0f);
    models[i]->translate(PLACEMENTS[i].offset);
  }
}

void prepareModelTrees() {
  parallelFor(MODEL_COUNT, [](int i) {
    if (models[i] != nullptr) models[i]->prepareTree();
  });
}

void rotateAboutAxis(Primitive& object, float angle, float x, float y, float z) {
  if (angle == 0.0f) return;  // not even the tree is rebuilt
  const float theta = angle / 180.0f * 3.14159265358979f;
  const float c = std::cos(theta), s = std::sin(theta), k = 1.0f - c;
  const Matrix3 rotation{{x * x + (1.0f - x * x) * c, x * y * k - z * s, x * z * k + y * s,
                          x * y * k + z * s, y * y + (1.0f - y * y) * c, y * z * k - x * s,
                          x * z * k - y * s, y * z * k + x * s, z * z + (1.0f - z * z) * c}};
  object.rotate(rotation);
}

void renderWithSpheres() {
  initSettings();
  ray::buildScene();  // ray's five spheres
  transformToCamera();
  prepareModelTrees();
  renderImage(FRAME_OUTPUT, nullptr);
}

}  // namespace lumet
