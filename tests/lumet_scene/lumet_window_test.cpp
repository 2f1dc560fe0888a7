// lumet with a display: the window opens, and the file is the one a headless run writes.

#include <filesystem>

#include <gtest/gtest.h>

#include "support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;
using testsupport::TempDir;

// Runs lumet twice on copies of the data folder, once on a virtual display and once with none, and
// requires the two first frames to be identical byte for byte.
TEST(LumetWindow, OpensAndWritesTheSameFrame) {
  testsupport::VirtualDisplay display;
  ASSERT_TRUE(display.running());
  TempDir withWindow, headless;
  fs::copy(DATA_DIR, withWindow.path(), fs::copy_options::recursive);
  fs::copy(DATA_DIR, headless.path(), fs::copy_options::recursive);

  // Only DISPLAY differs between the runs; with it the window opens, stderr stays empty and the
  // last output line is the frame counter.
  const auto shown = runProgram(LUMET_PROGRAM, {}, withWindow.path(), {"DISPLAY=" + display.name()});
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_EQ(shown.err, "") << "the window opened, so no message";
  EXPECT_EQ(testsupport::lines(shown.out).back(), "Frame 0 of 10");

  // Without a display the window fails with a message on stderr, yet the frame is still written.
  const auto plain = runProgram(LUMET_PROGRAM, {}, headless.path());
  EXPECT_EQ(plain.err, "ray: Couldn't create window\n");
  const auto frame = testsupport::readFile(withWindow / "image00000.bmp");
  EXPECT_EQ(frame.size(), 720054u);
  EXPECT_EQ(frame, testsupport::readFile(headless / "image00000.bmp"));
}

}  // namespace
