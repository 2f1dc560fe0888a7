// lumet's pictures of the shipped model pinned to the pixel: the frame image00000.bmp and the
// picture.bmp of a left-button pass, byte for byte as a known-good build wrote them.

#include <filesystem>

#include <gtest/gtest.h>

#include "lumet/assets/ray_object_loader.h"
#include "lumet/lumet_scene.h"
#include "pins.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"
#include "raytrace/window_proc.h"
#include "support.h"

using namespace raytrace;
using namespace lumet;

namespace {

namespace fs = std::filesystem;
using testsupport::expectPinned;
using testsupport::PinnedPicture;
using testsupport::readFile;
using testsupport::TempDir;

const PinnedPicture FRAME{"lumet's frame image00000.bmp", 0x45c1440e4d15a56dull,
                          TESTS_DIR "/lumet_scene/pins/lumet_frame.png"};
// The second pass adds ray's five spheres to the eleven models, which it moves into camera
// space a second time.
const PinnedPicture LEFT_BUTTON_PICTURE{"lumet's picture.bmp after a left-button press",
                                        0xd4c7b0716322444full,
                                        TESTS_DIR "/lumet_scene/pins/lumet_left_button_picture.png"};

// The program as a user runs it, at whatever thread count it chooses itself.
TEST(LumetPins, ProgramWritesThePinnedFrame) {
  TempDir dir;
  fs::copy(DATA_DIR, dir.path(), fs::copy_options::recursive);
  const auto run = testsupport::runProgram(LUMET_PROGRAM, {}, dir.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  expectPinned(readFile(dir / "image00000.bmp"), FRAME);
}

// The files of lumet's start-up pass and of a left-button pass after it, rendered in this
// process through the program's own steps on the shipped model.
struct TwoPasses {
  std::vector<uint8_t> frame, leftButton;
};

TwoPasses renderBothPassesHere(int threads) {
  TempDir dir;
  fs::copy(DATA_DIR, dir.path(), fs::copy_options::recursive);
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  resetSceneForTests();
  testsupport::useRenderThreads(threads);
  TwoPasses files;
  testing::internal::CaptureStdout();  // the readers' messages and the row numbers
  initSettings();
  loadModels();
  clearScene();
  setUpScene();
  transformToCamera();
  renderImage(FRAME_OUTPUT, "image00000.bmp");
  files.frame = readFile(dir / "image00000.bmp");
  leftButtonAction = renderWithSpheres;
  windowProc(nullptr, WM_LBUTTONDOWN, 0, 0);
  files.leftButton = readFile(dir / "picture.bmp");
  testing::internal::GetCapturedStdout();
  leftButtonAction = nullptr;
  // The models are owned by models[], the spheres after them by nobody.
  for (size_t i = MODEL_COUNT; i < objects.size(); ++i) delete objects[i];
  objects.clear();
  for (rayObjectLoader*& model : models) delete model, model = nullptr;
  resetSceneForTests();
  fs::current_path(previous);
  return files;
}

class LumetPinsInProcess : public testing::TestWithParam<int> {};

TEST_P(LumetPinsInProcess, FrameAndLeftButtonPassWriteThePinnedPictures) {
  if (testsupport::UNDER_ADDRESS_SANITIZER) GTEST_SKIP() << "minutes under the sanitizer";
  const TwoPasses files = renderBothPassesHere(GetParam());
  expectPinned(files.frame, FRAME);
  expectPinned(files.leftButton, LEFT_BUTTON_PICTURE);
}

INSTANTIATE_TEST_SUITE_P(Threads, LumetPinsInProcess,
                         testing::ValuesIn(testsupport::PINNED_THREAD_COUNTS));

}  // namespace
