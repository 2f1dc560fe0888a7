#include "lumet/assets/model_conversion.h"

#include <gtest/gtest.h>

#include "asset_test_helpers.h"
#include "lumet/assets/model_preparation.h"
#include "lumet/assets/obj_reader.h"

using namespace raytrace;
using namespace lumet;

namespace {

class GlmDrawTest : public ::testing::Test {
 protected:
  // Reads models/m.obj (with models/m.mtl) from the temporary folder, which is the current
  // directory during the test so that textures resolve under it.
  std::unique_ptr<rayObjectLoader> load(const std::string& obj, const std::string& mtl = "") {
    assettest::writeText(dir.path(), "models/m.obj", obj);
    if (!mtl.empty()) assettest::writeText(dir.path(), "models/m.mtl", mtl);
    return std::make_unique<rayObjectLoader>(glmReadOBJ("models/m.obj"));
  }
  void writeTga() {
    // 1 by 1, 24 bits: header, then one pixel stored B, G, R.
    const std::vector<uint8_t> tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0,
                                   10, 20, 30};
    std::filesystem::create_directories(dir / "textures");
    testsupport::writeFile(dir / "textures/checker.tga", tga);
  }
  testsupport::TempDir dir;
  assettest::CurrentDirectory inside{dir.path()};
  assettest::SceneReset scene;
};

void expectUV(const TexCoord& uv, float u, float v) {
  EXPECT_EQ(uv.u, u);
  EXPECT_EQ(uv.v, v);
}
void expectColor(const Triangle& t, float r, float g, float b) {
  EXPECT_EQ(t.color.x, r);
  EXPECT_EQ(t.color.y, g);
  EXPECT_EQ(t.color.z, b);
}

const std::string SQUARE =
    "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n";

TEST_F(GlmDrawTest, TexturedAndUntexturedGroupsNewestFirst) {
  writeTga();
  auto object = load(SQUARE +
                         "g plain\nusemtl flat\nf 1/1 2/2 3/3\n"
                         "g wood\nusemtl woody\nf 2/2 4/4 3/3\nf 1 2 4\n"
                         "g wood2\nusemtl woody\nf 1/1 2/2 4/4\n"
                         "g missing\nusemtl gone\nf 1/1 4/4 3/3\n",
                     "newmtl flat\nKa 0.1 0.2 0.3\n"
                     "newmtl woody\nKa 0.4 0.5 0.6\nmap_Kd checker.tga\n"
                     "newmtl gone\nmap_Kd nothere.tga\n");
  computeFacetNormals(*object->model);
  ::testing::internal::CaptureStdout();
  glmVertexNormals(*object->model, 45.0f);
  EXPECT_EQ(&glmDraw(*object), object.get());
  // Every facet faces +z: one smooth normal per vertex.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "glmVertexNormals(): 4 normals generated\n");

  // One record per textured group, the same file loaded anew, the failed one included.
  ASSERT_EQ(textures.size(), 3u);
  EXPECT_FALSE(textures[0]->hasPixels());
  EXPECT_EQ(textures[1]->pixels, (std::vector<uint8_t>{30, 20, 10}));
  EXPECT_EQ(textures[2]->pixels, textures[1]->pixels);

  const auto& t = object->triangles;
  ASSERT_EQ(t.size(), 5u);
  // missing: its texture did not load, so it keeps its base colour (the default ambient).
  EXPECT_EQ(t[0]->textureIndex, -1);
  EXPECT_FALSE(t[0]->isTextured());
  expectColor(*t[0], 0.2f, 0.2f, 0.2f);
  // wood2, then wood: two records of the same file with consecutive indices.
  EXPECT_EQ(t[1]->textureIndex, 1);
  EXPECT_TRUE(t[1]->isTextured());
  expectUV(t[1]->uvA, 0, 0);
  expectUV(t[1]->uvB, 1, 0);
  expectUV(t[1]->uvC, 1, 1);
  expectColor(*t[1], 0.4f, 0.5f, 0.6f);
  EXPECT_EQ(t[2]->textureIndex, 2);
  expectUV(t[2]->uvA, 1, 0);
  EXPECT_EQ(t[2]->vertexB.x, 1.0f);
  EXPECT_EQ(t[2]->vertexB.y, 1.0f);
  // A face without texture coordinates inside the textured group is untextured.
  EXPECT_EQ(t[3]->textureIndex, -1);
  expectUV(t[3]->uvA, 0, 0);
  expectUV(t[3]->uvC, 0, 0);
  // plain: its material has no map.
  EXPECT_EQ(t[4]->textureIndex, -1);
  expectColor(*t[4], 0.1f, 0.2f, 0.3f);
  for (const auto& triangle : t) {
    EXPECT_EQ(triangle->diffuse, 1.2f);
    EXPECT_EQ(triangle->specular, 0.0f);
    EXPECT_EQ(triangle->transparency, 0.0f);
    EXPECT_EQ(triangle->refractiveIndex, 0.0f);
    // All facets face +z, so every smooth normal does too.
    EXPECT_FLOAT_EQ(triangle->normalA.z, 1.0f);
    EXPECT_FLOAT_EQ(triangle->normalC.z, 1.0f);
  }
  // The tree is built: a ray through the square finds a triangle and its texture.
  ASSERT_FALSE(object->searchTree().nodes.empty());
  TexCoord uv;
  EXPECT_EQ(object->intersectUV({0.9f, 0.6f, 2}, {0, 0, -1}, uv), 2.0f);
}

TEST_F(GlmDrawTest, WarnsAndDropsModesTheModelCannotServe) {
  auto object = load("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  ::testing::internal::CaptureStdout();
  glmDraw(*object);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "glmDraw() warning: smooth render mode requested with no normals defined.\n"
            "glmDraw() warning: texture render mode requested with no texture coordinates "
            "defined.\n");
  ASSERT_EQ(object->triangles.size(), 1u);
  const Triangle& t = *object->triangles[0];
  EXPECT_EQ(t.textureIndex, -1);
  // Without a library the default material's ambient colour is the base colour; without
  // normals the corners take the face's own normal.
  expectColor(t, 0.2f, 0.2f, 0.2f);
  EXPECT_EQ(t.normalB.z, 1.0f);
  EXPECT_TRUE(textures.empty());
}

TEST_F(GlmDrawTest, CornerWithAStaleNormalIndexTakesTheFaceNormal) {
  // The second triangle names vertex 1 twice. The vertex normals set only the first of the
  // two corners, so the second keeps the file's index 7, which the six generated normals do
  // not reach: it must not be read.
  std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  for (int i = 0; i < 7; ++i) obj += "vn 0 1 0\n";
  auto object = load(obj + "f 1//7 2//7 3//7\nf 1//7 1//7 2//7\n");
  computeFacetNormals(*object->model);
  ::testing::internal::CaptureStdout();
  glmVertexNormals(*object->model, 45.0f);
  glmDraw(*object);
  ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(object->model->normalCount, 6u);
  ASSERT_EQ(object->model->triangles[1].normalIndex[1], 7);
  ASSERT_EQ(object->triangles.size(), 2u);
  // The face normal of a triangle without area is the zero vector.
  const Vector3 stale = object->triangles[1]->normalB;
  EXPECT_EQ(stale.x, 0.0f);
  EXPECT_EQ(stale.y, 0.0f);
  EXPECT_EQ(stale.z, 0.0f);
}

}  // namespace
