// lumet run as a user runs it: in a folder laid out with the model files, without a display.

#include <filesystem>

#include <gtest/gtest.h>

#include "fixture_model.h"
#include "lumet/assets/ray_object_loader.h"
#include "lumet/lumet_scene.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"

using namespace raytrace;
using namespace lumet;

namespace {

namespace fs = std::filesystem;
using testsupport::lines;
using testsupport::runProgram;
using testsupport::TempDir;

// The only stderr text expected when no display is available.
constexpr const char* NO_WINDOW = "ray: Couldn't create window\n";

// The lines after the readers' messages: the row numbers 0 to 299, then the frame line.
void expectRowsThenFrameLine(const std::vector<std::string>& out) {
  ASSERT_GE(out.size(), 301u);
  // The last 301 lines are checked; earlier ones are reader messages. For example, 320 lines put
  // row 0 at index 19.
  const size_t first = out.size() - 301;
  for (int row = 0; row < 300; ++row) {
    ASSERT_EQ(out[first + row], std::to_string(row)) << "line " << first + row;
  }
  EXPECT_EQ(out.back(), "Frame 0 of 10");
}

TEST(LumetProgram, RendersTheShippedModel) {
  TempDir dir;
  // Copies the shipped data so the run writes its outputs into a private folder.
  fs::copy(DATA_DIR, dir.path(), fs::copy_options::recursive);
  const auto run = runProgram(LUMET_PROGRAM, {}, dir.path());

  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, NO_WINDOW);
  const auto out = lines(run.out);
  expectRowsThenFrameLine(out);
  size_t normalLines = 0;
  // rfind at position 0 matches only lines that start with the prefix.
  for (const std::string& line : out) normalLines += line.rfind("glmVertexNormals(): ", 0) == 0;
  EXPECT_EQ(normalLines, 11u);
  EXPECT_FALSE(fs::exists(dir / "picture.bmp"));
  const testsupport::BmpImage image = testsupport::readBmp(dir / "image00000.bmp");
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 300);
  // 800 × 300 × 3 = 720000 pixel bytes plus a 54-byte header; rows of 2400 bytes need no padding.
  EXPECT_EQ(fs::file_size(dir / "image00000.bmp"), 720054u);
  EXPECT_EQ(image.rgb(0, 299), (std::array<int, 3>{64, 0, 0})) << "top-left corner: background";
}

TEST(LumetProgram, PixelsOfATinyModelMatchTheSceneTracedHere) {
  TempDir dir;
  writeFixtureModel(dir.path());
  const auto run = runProgram(LUMET_PROGRAM, {}, dir.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  expectRowsThenFrameLine(lines(run.out));
  const testsupport::BmpImage image = testsupport::readBmp(dir / "image00000.bmp");
  ASSERT_EQ(image.width, 800);

  const fs::path previous = fs::current_path();
  // The scene steps read files by relative path and keep global state. So the working folder is
  // switched and the scene reset first, and both are restored at the end.
  fs::current_path(dir.path());
  resetSceneForTests();
  testing::internal::CaptureStdout();
  initSettings();
  loadModels();
  clearScene();
  setUpScene();
  transformToCamera();
  // Throws away the readers' messages printed during setup.
  testing::internal::GetCapturedStdout();
  int background = 0, red = 0, textured = 0;
  // Steps of 23 and 31 probe 14 rows by 26 columns, 364 pixels, each rendered here and compared
  // with the program's file.
  for (int y = 0; y < 300; y += 23) {
    for (int x = 0; x < 800; x += 31) {
      const IntColor c = renderPixel(x, y, 800, 300);
      ASSERT_EQ(image.rgb(x, y), (std::array<int, 3>{c.r, c.g, c.b})) << "pixel " << x << "," << y;
      background += c.r == 64 && c.g == 0 && c.b == 0;
      // r over twice g with g non-zero matches the lit red material (0.9, 0.2, 0.1) but not the
      // 64, 0, 0 background.
      red += c.r > 2 * c.g && c.g > 0;
      textured += c.b > c.r;  // blue texels exist only in the texture
    }
  }
  // The probes saw the background, the untextured red and the texture.
  EXPECT_GT(background, 0);
  EXPECT_GT(red, 0);
  EXPECT_GT(textured, 0);
  objects.clear();
  // The models belong to models[]; objects only points at them, so it is cleared before they are
  // deleted.
  for (rayObjectLoader*& model : models) delete model, model = nullptr;
  resetSceneForTests();
  fs::current_path(previous);
}

struct BadInput {
  const char* name;
  // Alters the written fixture before the program runs.
  std::function<void(const fs::path&)> damage;
  const char* message;  // expected in the output
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class LumetBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(LumetBadInput, EndsWithTheReadersMessageAndStatusOne) {
  TempDir dir;
  writeFixtureModel(dir.path());
  GetParam().damage(dir.path());
  const auto run = runProgram(LUMET_PROGRAM, {}, dir.path());
  EXPECT_EQ(run.exitStatus, 1);
  // The message may appear on either stream, so both are searched together.
  EXPECT_NE((run.out + run.err).find(GetParam().message), std::string::npos)
      << "stdout:\n" << run.out.substr(0, 2000) << "\nstderr:\n" << run.err;
  EXPECT_FALSE(fs::exists(dir / "image00000.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LumetBadInput,
    testing::Values(
        BadInput{"missing_model", [](const fs::path& d) { fs::remove(d / "models/orvessa.obj"); },
                 "glmReadOBJ() failed: can't open data file \"models/orvessa.obj\".\n"},
        BadInput{"missing_material_library",
                 [](const fs::path& d) { fs::remove(d / "models/orvessa.mtl"); },
                 "_glmReadMTL() failed: can't open material file"},
        BadInput{"vertex_index_beyond_count",
                 [](const fs::path& d) {
                   // Face index 9 refers to a vertex past the three given; only the file name is
                   // required in the message.
                   testsupport::writeFile(d / "models/orvessa.obj",
                                          "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
                 },
                 "models/orvessa.obj"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(LumetProgram, UnwritableFrameLeavesNoFileAndStillReportsTheFrame) {
  TempDir dir;
  writeFixtureModel(dir.path());
  // A directory under the frame's name makes the BMP unwritable; the run must still exit 0 and
  // print every row and the frame line.
  fs::create_directory(dir / "image00000.bmp");
  const auto run = runProgram(LUMET_PROGRAM, {}, dir.path());
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, NO_WINDOW);
  expectRowsThenFrameLine(lines(run.out));
  EXPECT_TRUE(fs::is_directory(dir / "image00000.bmp"));
}

TEST(LumetProgram, MissingTexturesLeaveTheBaseColour) {
  TempDir dir;
  std::string mtl = FIXTURE_MTL;
  // The photo material adds a PNG map that does not exist, and the checker TGA is removed below,
  // so both texture routes fail.
  mtl += "newmtl photo\nKd 0.2 0.9 0.2\nmap_Kd missing.png\n";
  std::string obj = FIXTURE_OBJ;
  obj += "g photo\nusemtl photo\nf 1/1/1 2/2/1 3/3/1\n";
  writeFixtureModel(dir.path(), obj, mtl);
  fs::remove(dir / "textures/checker.tga");

  const auto run = runProgram(LUMET_PROGRAM, {}, dir.path());
  EXPECT_EQ(run.exitStatus, 0);
  expectRowsThenFrameLine(lines(run.out));
  // The missing TGA is silent; the picture route names the full path, once per copy.
  const std::string notFound =
      "Error: File not found: " + (dir / "textures" / "missing.png").string();
  size_t reports = 0;
  // Whole lines are compared, so other lines that merely contain the message are not counted.
  for (const std::string& line : lines(run.out)) reports += line == notFound;
  EXPECT_EQ(reports, 11u) << run.out.substr(0, 3000);
  EXPECT_EQ(run.out.find("checker.tga"), std::string::npos);

  // Without its texture the checked square shows its white base colour, lit.
  const testsupport::BmpImage image = testsupport::readBmp(dir / "image00000.bmp");
  bool sawLitWhite = false;
  for (int x = 0; x < 800; ++x) {
    // Row 150 is the middle row, which crosses both squares.
    const auto c = image.rgb(x, 150);
    // Equal channels above 100 mean a lit grey or white, unlike the red square or the 64, 0, 0
    // background.
    sawLitWhite |= c[0] > 100 && c[0] == c[1] && c[1] == c[2];
  }
  EXPECT_TRUE(sawLitWhite);
}

}  // namespace
