// ray's pictures pinned to the pixel: the program's picture.bmp and the picture of a second
// pass (the left-button press), byte for byte as a known-good build wrote them.

#include <filesystem>

#include <gtest/gtest.h>

#include "pins.h"
#include "ray/ray_scene.h"
#include "raytrace/scene.h"
#include "raytrace/window_proc.h"
#include "support.h"

using namespace raytrace;
using namespace ray;

namespace {

namespace fs = std::filesystem;
using testsupport::expectPinned;
using testsupport::PinnedPicture;
using testsupport::readFile;
using testsupport::TempDir;

const PinnedPicture PICTURE{"ray's picture.bmp", 0x0e2c04bd77b669efull,
                            TESTS_DIR "/ray/pins/ray_picture.png"};
// The second pass renders ten spheres: the first five moved into camera space twice.
const PinnedPicture LEFT_BUTTON_PICTURE{"ray's picture.bmp after a left-button press",
                                        0x2f841a6ef6154dd3ull,
                                        TESTS_DIR "/ray/pins/ray_left_button_picture.png"};

// The program as a user runs it, at whatever thread count it chooses itself.
TEST(RayPins, ProgramWritesThePinnedPicture) {
  TempDir dir;
  const auto run = testsupport::runProgram(RAY_PROGRAM, {}, dir.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  expectPinned(readFile(dir / "picture.bmp"), PICTURE);
}

// The files of ray's start-up pass and of a left-button pass after it, rendered in this
// process through the program's own steps.
struct TwoPasses {
  std::vector<uint8_t> startUp, leftButton;
};

TwoPasses renderBothPassesHere(int threads) {
  TempDir dir;
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  resetSceneForTests();
  testsupport::useRenderThreads(threads);
  leftButtonAction = renderPicture;
  TwoPasses files;
  testing::internal::CaptureStdout();  // the row numbers
  renderPicture();
  files.startUp = readFile(dir / "picture.bmp");
  windowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
  files.leftButton = readFile(dir / "picture.bmp");
  testing::internal::GetCapturedStdout();
  leftButtonAction = nullptr;
  resetSceneForTests();
  fs::current_path(previous);
  return files;
}

class RayPinsInProcess : public testing::TestWithParam<int> {};

TEST_P(RayPinsInProcess, StartUpAndLeftButtonPassesWriteThePinnedPictures) {
  if (testsupport::UNDER_ADDRESS_SANITIZER) GTEST_SKIP() << "minutes under the sanitizer";
  const TwoPasses files = renderBothPassesHere(GetParam());
  expectPinned(files.startUp, PICTURE);
  expectPinned(files.leftButton, LEFT_BUTTON_PICTURE);
}

INSTANTIATE_TEST_SUITE_P(Threads, RayPinsInProcess,
                         testing::ValuesIn(testsupport::PINNED_THREAD_COUNTS));

}  // namespace
