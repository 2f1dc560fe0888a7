// ray run as a user runs it: in an empty folder, without a display.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "ray/ray_scene.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"
#include "support.h"

using namespace raytrace;
using namespace ray;

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;
using testsupport::TempDir;

// The expected standard output: one line per row number, 0 up to count − 1, in order.
std::vector<std::string> rowLines(int count) {
  std::vector<std::string> expected;
  for (int row = 0; row < count; ++row) expected.push_back(std::to_string(row));
  return expected;
}

// Runs ray in an empty folder with no display: the window fails, yet the exit status is 0, every
// row is printed and an 800 by 800 picture.bmp is written.
TEST(RayProgram, RendersPictureHeadless) {
  TempDir dir;
  const auto run = runProgram(RAY_PROGRAM, {}, dir.path());

  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "ray: Couldn't create window\n");
  EXPECT_EQ(testsupport::lines(run.out), rowLines(800));
  ASSERT_EQ(fs::file_size(dir / "picture.bmp"), 1920054u);
  const testsupport::BmpImage image = testsupport::readBmp(dir / "picture.bmp");
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 800);

  // Pixels against the same scene traced here; (x, y) counts rows from the bottom.
  resetSceneForTests();
  // Builds the same scene in this process and traces the probe pixels with renderPixel, so the
  // file and the library's tracing must agree exactly; the resets around it keep the global scene
  // out of other tests.
  initSettings();
  buildScene();
  transformToCamera();
  const std::pair<int, int> probes[] = {{0, 0},     {400, 400}, {799, 799}, {100, 700},
                                        {620, 240}, {250, 500}, {700, 450}, {37, 411}};
  for (auto [x, y] : probes) {
    const IntColor c = renderPixel(x, y, 800, 800);
    EXPECT_EQ(image.rgb(x, y), (std::array<int, 3>{c.r, c.g, c.b})) << "pixel " << x << "," << y;
  }
  EXPECT_EQ(image.rgb(700, 450), (std::array<int, 3>{64, 0, 0})) << "background";
  resetSceneForTests();
}

// Two folders where picture.bmp cannot be written: one with a directory of that name in the way,
// one without write permission.
TEST(RayProgram, UnwritablePictureLeavesNoFileAndNoMessage) {
  TempDir dir;
  fs::create_directory(dir / "folder-in-the-way");
  fs::create_directory(dir / "folder-in-the-way" / "picture.bmp");
  fs::create_directory(dir / "read-only");
  fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);

  for (const char* folder : {"folder-in-the-way", "read-only"}) {
    // Both runs still exit 0, print all 800 rows and report nothing on stderr beyond the window
    // message.
    const auto run = runProgram(RAY_PROGRAM, {}, dir / folder);
    EXPECT_EQ(run.exitStatus, 0) << folder;
    EXPECT_EQ(run.err, "ray: Couldn't create window\n") << folder;
    EXPECT_EQ(testsupport::lines(run.out).size(), 800u) << folder;
  }
  // The directory standing in the file's place is left as it was.
  EXPECT_TRUE(fs::is_directory(dir / "folder-in-the-way" / "picture.bmp"));
  // As root a read-only folder is writable all the same; only an ordinary user sees it refused.
  if (geteuid() != 0) {
    EXPECT_FALSE(fs::exists(dir / "read-only" / "picture.bmp"));
  }
}

}  // namespace
