/*
 * Checks the material-library reader through the model reader that loads it. The library is
 * located against the model file's folder, or the current directory when the model path has no
 * folder. Material 0 is always "default" with fixed colours, and the library's materials follow in
 * file order. Colour statements are told apart by their second letter, shininess is rescaled, and
 * a texture map gets a folder prefix. A library that cannot be opened ends the process. A library
 * whose two passes disagree gives a ReadError, which readObjModel passes on unchanged.
 */
#include "lumet/assets/mtl_reader.h"

#include <gtest/gtest.h>

#include "asset_test_helpers.h"
#include "lumet/assets/obj_reader.h"

using namespace raytrace;
using namespace lumet;

namespace {

using assettest::literal;

// Every test writes its files into a temporary directory, which the fixture owns and removes.
class MtlReaderTest : public ::testing::Test {
 protected:
  // A model at models/m.obj naming the library lib.mtl, which holds mtl.
  std::unique_ptr<ObjModel> readWith(const std::string& mtl) {
    assettest::writeText(dir.path(), "models/lib.mtl", mtl);
    // The model holds only the mtllib line, so it has materials but no geometry.
    return glmReadOBJ(assettest::writeText(dir.path(), "models/m.obj", "mtllib lib.mtl\n"));
  }
  testsupport::TempDir dir;
};

void expectColor(const float* actual, float r, float g, float b, float a) {
  EXPECT_EQ(actual[0], r);
  EXPECT_EQ(actual[1], g);
  EXPECT_EQ(actual[2], b);
  EXPECT_EQ(actual[3], a);
}

TEST_F(MtlReaderTest, DefaultComesFirstThenTheLibraryInFileOrder) {
  auto model = readWith("# two\nnewmtl first\nKd 1 0 0\nnewmtl second\n");
  // Three materials: the built-in default plus the two newmtl statements.
  ASSERT_EQ(model->materialCount, 3u);
  ASSERT_EQ(model->materials.size(), 3u);
  EXPECT_EQ(model->materials[0].name, "default");
  EXPECT_EQ(model->materials[1].name, "first");
  EXPECT_EQ(model->materials[2].name, "second");
  const ObjMaterial& d = model->materials[0];
  expectColor(d.diffuse, 0.8f, 0.8f, 0.8f, 1.0f);
  expectColor(d.ambient, 0.2f, 0.2f, 0.2f, 1.0f);
  expectColor(d.specular, 0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(d.shininess, 0.0f);
  EXPECT_EQ(d.textureFile, "");
  expectColor(model->materials[1].diffuse, 1.0f, 0.0f, 0.0f, 1.0f);
  // Kd without Ka keeps the ambient default, the base colour of the triangles.
  expectColor(model->materials[1].ambient, 0.2f, 0.2f, 0.2f, 1.0f);
  // _glmFindMaterial returns the position in materials, with "default" at 0.
  EXPECT_EQ(_glmFindMaterial(*model, "second"), 2u);
  EXPECT_EQ(_glmFindMaterial(*model, "default"), 0u);
}

TEST_F(MtlReaderTest, StatementsBeforeTheFirstMaterialChangeDefault) {
  // With no newmtl yet, Kd and map_Kd apply to the default material rather than being dropped.
  auto model = readWith("Kd 0.1 0.2 0.3\nmap_Kd base.tga\n");
  ASSERT_EQ(model->materialCount, 1u);
  expectColor(model->materials[0].diffuse, 0.1f, 0.2f, 0.3f, 1.0f);
  // The texture name gets a "textures\" prefix, written with a backslash on every platform.
  EXPECT_EQ(model->materials[0].textureFile, "textures\\base.tga");
}

TEST_F(MtlReaderTest, ColoursAreChosenByTheSecondLetter) {
  auto model = readWith(
      "newmtl m\nKa 0.5 0.25 0.125\nKd 1 1 1\nKs 0.75 0.5 0.25\nKe 9 9 9\nd 0.5\nTr 0.5\n"
      "illum 2\n");
  const ObjMaterial& m = model->materials[1];
  expectColor(m.ambient, 0.5f, 0.25f, 0.125f, 1.0f);
  expectColor(m.diffuse, 1.0f, 1.0f, 1.0f, 1.0f);
  expectColor(m.specular, 0.75f, 0.5f, 0.25f, 1.0f);
  // Ke, d, Tr and illum change nothing and add no material.
  EXPECT_EQ(model->materialCount, 2u);
}

TEST_F(MtlReaderTest, ShininessIsScaledToAHundredTwentyEighthsAndNiReplacesNs) {
  struct Case {
    const char* lines;
    float shininess;
  };
  // Ns is scaled by 128/1000: 1000 gives 128 and 500 gives 64. A later Ni overwrites it on the
  // same scale: 1000 gives 128, and 1.5 gives 1.5 × 0.128 = 0.192.
  for (const Case& c : {Case{"Ns 1000\n", 128.0f}, Case{"Ns 500\n", 64.0f},
                        Case{"Ns 250\nNi 1000\n", 128.0f}, Case{"Ns 1000\nNi 1.5\n", 0.192f}}) {
    SCOPED_TRACE(c.lines);
    auto model = readWith(std::string("newmtl m\n") + c.lines);
    EXPECT_FLOAT_EQ(model->materials[1].shininess, c.shininess);
  }
}

TEST_F(MtlReaderTest, TextureMapGetsThePrefixAndALaterMapReplacesIt) {
  // map_Ks also sets textureFile, and the later map wins. Material n names no map and keeps an
  // empty one.
  auto model = readWith("newmtl m\nmap_Kd wood.jpg\nmap_Ks other.jpg\nnewmtl n\nKd 1 1 1\n");
  EXPECT_EQ(model->materials[1].textureFile, "textures\\other.jpg");
  EXPECT_EQ(model->materials[2].textureFile, "");
  auto first = readWith("newmtl m\nmap_Kd wood.jpg\n");
  EXPECT_EQ(first->materials[1].textureFile, "textures\\wood.jpg");
}

TEST_F(MtlReaderTest, LibraryWithoutAFolderIsReadFromTheCurrentDirectory) {
  assettest::writeText(dir.path(), "lib.mtl", "newmtl here\n");
  assettest::writeText(dir.path(), "m.obj", "mtllib lib.mtl\n");
  // The working directory is switched for this scope only. The model path has no folder, so the
  // library is looked for there.
  assettest::CurrentDirectory inside(dir.path());
  auto model = glmReadOBJ("m.obj");
  ASSERT_EQ(model->materialCount, 2u);
  EXPECT_EQ(model->materials[1].name, "here");
}

TEST_F(MtlReaderTest, MissingLibraryEndsTheProgramNamingTheFullPath) {
  const std::string obj = assettest::writeText(dir.path(), "models/m.obj", "mtllib gone.mtl\n");
  // EXPECT_EXIT runs the block in a child process. Only standard error is kept, so the match sees
  // just the failure message with the library's full path.
  EXPECT_EXIT(
      {
        assettest::keepOnlyStderr();
        glmReadOBJ(obj);
      },
      ::testing::ExitedWithCode(1),
      literal("_glmReadMTL() failed: can't open material file \"" +
              (dir / "models/gone.mtl").string() + "\".\n"));
}

TEST_F(MtlReaderTest, MaterialTheFirstPassDidNotCountIsRefused) {
  // The first pass skips "5 newmtl extra" as a line of its own; the second reads 5 as Ns.
  const std::string mtl = assettest::writeText(dir.path(), "models/lib.mtl", "Ns\n5 newmtl extra\n");
  ObjModel model;
  model.path = (dir / "models/m.obj").string();
  const std::optional<ReadError> error = _glmReadMTL(model, "lib.mtl");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "_glmReadMTL(): " + mtl + " line 2: more materials than the first pass counted.\n");
  EXPECT_EQ(error->file, mtl);
  EXPECT_EQ(error->line, 2);
  // Through the model that names it, the library's refusal is the model's.
  const std::string obj = assettest::writeText(dir.path(), "models/m.obj", "mtllib lib.mtl\n");
  // readObjModel returns the library's error as its own, with the same message.
  const ReadResult<std::unique_ptr<ObjModel>> result = readObjModel(obj);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error->message, error->message);
}

}  // namespace
