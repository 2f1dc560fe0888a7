#include "lumet/lumet_scene.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "fixture_model.h"
#include "lumet/assets/ray_object_loader.h"
#include "raytrace/scene.h"
#include "raytrace/sphere.h"
#include "raytrace/trace.h"
#include "raytrace/window_proc.h"

using namespace raytrace;
using namespace lumet;

namespace {

namespace fs = std::filesystem;

void expectNear(Vector3 actual, Vector3 expected, const char* what) {
  // The expected values are given to seven significant digits.
  EXPECT_NEAR(actual.x, expected.x, 2e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 2e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 2e-5f) << what;
}

// lumet's start-up up to the render, on the fixture model, in a temporary folder.
class LumetScene : public testing::Test {
 protected:
  void SetUp() override {
    resetSceneForTests();
    writeFixtureModel(dir_.path());
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
    testing::internal::CaptureStdout();  // the readers' messages
    initSettings();
    loadModels();
    clearScene();
    setUpScene();
    readerOutput_ = testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    fs::current_path(previous_);
    objects.clear();  // the model objects are owned by models[]
    for (rayObjectLoader*& model : models) {
      delete model;
      model = nullptr;
    }
    resetSceneForTests();
  }

  // The middle of a model's corners, which for the fixture is where the model was placed.
  static Vector3 middle(const rayObjectLoader& model) {
    Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const auto& t : model.triangles) {
      for (Vector3 v : {t->vertexA, t->vertexB, t->vertexC}) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
      }
    }
    return (low + high) * 0.5f;
  }

  testsupport::TempDir dir_;
  fs::path previous_;
  std::string readerOutput_;
};

TEST_F(LumetScene, ModelsAreTheFirstElevenObjectsWithTheCameraOfTheSetUp) {
  ASSERT_EQ(objects.size(), 11u);
  for (int i = 0; i < MODEL_COUNT; ++i) EXPECT_EQ(objects[i], models[i]) << i;
  expectNear(settings.eye, {1, -0.3f, 4}, "eye");
  expectNear(settings.up, {0, 1, 0}, "up");
  EXPECT_EQ(settings.maxDepth, 8);
  EXPECT_FALSE(settings.supersample);
  // One line from the vertex normals of each copy.
  size_t normalLines = 0;
  for (const std::string& line : testsupport::lines(readerOutput_)) {
    normalLines += line == "glmVertexNormals(): 8 normals generated";
  }
  EXPECT_EQ(normalLines, 11u) << readerOutput_;
}

TEST_F(LumetScene, PlacesInCameraSpace) {
  // Markers at scene points whose camera-space places are known.
  auto* origin = new Sphere(1, {0, 0, 0}, {}, {});
  auto* at10 = new Sphere(1, {-5, -1.5f, -2}, {}, {});
  auto* at4 = new Sphere(1, {4, -2, -5}, {}, {});
  objects.insert(objects.end(), {origin, at10, at4});
  // The fixture is symmetric about its centre: the middle of each copy is its placement.
  expectNear(middle(*models[10]), {-5, -1.5f, -2}, "model 10 placed");
  expectNear(middle(*models[4]), {4, -2, -5}, "model 4 placed");

  transformToCamera();

  expectNear(origin->center, {0, 0.3f, 4.134005f}, "scene origin");
  expectNear(at10->center, {-4.365642f, -1.2f, 7.169801f}, "model 10's place");
  expectNear(at4->center, {5.093248f, -1.7f, 7.859205f}, "model 4's place");
  expectNear(middle(*models[10]), at10->center, "model 10");
  expectNear(middle(*models[4]), at4->center, "model 4");
  expectNear(middle(*models[0]), origin->center, "model 0");
  expectNear(settings.lights[0].position, {-1.455214f, 0.8f, -1.635218f}, "light");
  EXPECT_NEAR(settings.viewHeight, 0.845586f, 1e-6f);
  EXPECT_NEAR(settings.viewWidth, 2.254897f, 1e-5f);
  objects.resize(11);
  delete origin, delete at10, delete at4;
}

TEST_F(LumetScene, ClearSceneReleasesObjectsAndResetsSettings) {
  objects.clear();  // the models stay owned by models[]
  objects.push_back(new Sphere(1, {}, {}, {}));
  settings.maxDepth = 3;
  settings.eye = {9, 9, 9};
  clearScene();
  EXPECT_TRUE(objects.empty());
  EXPECT_EQ(settings.maxDepth, 8);
  expectNear(settings.eye, {0, 0, 5}, "eye");
  expectNear(settings.lights[0].position, {0, 0.5f, 6}, "light");
}

TEST_F(LumetScene, ShadingUsesDepthEightAndLightZeroOnly) {
  transformToCamera();
  // Straight at the red square of model 0, which faces the camera and the light.
  Vector3 toModel = middle(*models[0]) + Vector3{-1.5f, 0, 0};
  normalize(toModel);
  IntColor lit;
  traceRay({0, 0, 0}, toModel, 0, lit, 1.0f, false);
  // Ambient 0.1 * 255 * colour plus diffuse 1.2 of the one light: far above ambient alone.
  EXPECT_GT(lit.r, static_cast<int>(0.1f * 255 * 0.9f) + 50);

  IntColor atLimit;
  traceRay({0, 0, 0}, toModel, 8, atLimit, 1.0f, false);
  EXPECT_EQ(atLimit.r + atLimit.g + atLimit.b, 0);
  IntColor belowLimit;
  traceRay({0, 0, 0}, toModel, 7, belowLimit, 1.0f, false);
  EXPECT_EQ(belowLimit.r, lit.r);

  // A second light entry is not used.
  settings.lights[1] = {{0, 0, -1}, {255, 255, 255}};
  IntColor again;
  traceRay({0, 0, 0}, toModel, 0, again, 1.0f, false);
  EXPECT_EQ(again.r, lit.r);
  EXPECT_EQ(again.g, lit.g);
}

TEST_F(LumetScene, LeftButtonAppendsRaysSpheresAndRendersPictureBmp) {
  transformToCamera();
  const Vector3 model0Before = middle(*models[0]);
  leftButtonAction = renderWithSpheres;
  testing::internal::CaptureStdout();
  EXPECT_EQ(windowProc(nullptr, WM_LBUTTONDOWN, 0, 0), 0);
  const std::string rows = testing::internal::GetCapturedStdout();
  leftButtonAction = nullptr;

  // The five spheres follow the eleven models, in camera space of the reset settings' camera.
  ASSERT_EQ(objects.size(), 16u);
  expectNear(static_cast<Sphere*>(objects[12])->center, {0, 0, 5}, "middle sphere");
  expectNear(static_cast<Sphere*>(objects[15])->center, {1, -1, 3.58579f}, "lower sphere");
  EXPECT_EQ(settings.maxDepth, 8);
  // The models, already in camera space, were moved by the camera transformation again.
  EXPECT_GT(std::fabs(middle(*models[0]).z - model0Before.z), 0.5f);
  EXPECT_EQ(testsupport::lines(rows).size(), 300u);
  EXPECT_EQ(fs::file_size(dir_ / "picture.bmp"), 720054u);
  EXPECT_FALSE(fs::exists(dir_ / "image00000.bmp"));
  for (size_t i = 11; i < objects.size(); ++i) delete objects[i];
  objects.resize(11);
}

struct AxisTurn {
  float angle;
  Vector3 axis, point, expected;
};

TEST(RotateAboutAxis, TurnsCounterClockwiseSeenFromTheAxisTip) {
  const AxisTurn cases[] = {
      {90, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {90, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {-90, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {180, {0, 0, 1}, {1, 2, 3}, {-1, -2, 3}},
      {0, {0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const AxisTurn& c : cases) {
    Sphere marker(1, c.point, {}, {});
    rotateAboutAxis(marker, c.angle, c.axis.x, c.axis.y, c.axis.z);
    expectNear(marker.center, c.expected, "turned point");
  }
  // An axis off the coordinate axes, against the turn about (1, 1, 1) by 120 degrees,
  // which cycles the coordinates.
  const float r = 1.0f / std::sqrt(3.0f);
  Sphere marker(1, {1, 0, 0}, {}, {});
  rotateAboutAxis(marker, 120, r, r, r);
  expectNear(marker.center, {0, 1, 0}, "cycled");
}

}  // namespace
