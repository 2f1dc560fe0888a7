// ray with a display: the window opens and shows the picture, and the file is the same.

#include <filesystem>

#include <gtest/gtest.h>

#include "support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;
using testsupport::TempDir;

TEST(RayWindow, ShowsThePictureAndWritesTheSameFile) {
  testsupport::VirtualDisplay display;
  ASSERT_TRUE(display.running());
  TempDir withWindow, headless;

  const auto shown = runProgram(RAY_PROGRAM, {}, withWindow.path(), {"DISPLAY=" + display.name()});
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_EQ(shown.err, "") << "the window opened, so no message";
  EXPECT_EQ(testsupport::lines(shown.out).size(), 800u);

  const auto plain = runProgram(RAY_PROGRAM, {}, headless.path());
  EXPECT_EQ(plain.err, "ray: Couldn't create window\n");
  EXPECT_EQ(testsupport::readFile(withWindow / "picture.bmp"),
            testsupport::readFile(headless / "picture.bmp"));
}

}  // namespace
