#include "raytrace/output_window.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "raytrace/window_proc.h"
#include "support.h"

using namespace raytrace;

namespace {

TEST(OutputWindow, NoDisplayMeansNoWindowAndPixelsGoNowhere) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(createMainWindow(800, 800), nullptr);
  setPixel(nullptr, 10, 10, 0xFFFFFF);  // draws nothing, harmlessly
  showRow(nullptr, 10);
}

TEST(OutputWindow, DrawsSetPixelsAndClipsTheRest) {
  testsupport::VirtualDisplay display;
  ASSERT_TRUE(display.running());
  setenv("DISPLAY", display.name().c_str(), 1);
  // A window lives until the program ends (the layer never closes one), as the program's
  // own does in deviceContext; held here, it stays reachable for the leak check.
  static OutputWindow* window = nullptr;
  window = createMainWindow(40, 30);
  ASSERT_NE(window, nullptr);

  setPixel(window, 5, 7, 0x0000FF);   // red: r + 256 g + 65536 b
  setPixel(window, 6, 7, 0xFF0000);   // blue
  for (auto [x, y] : {std::pair{-1, 7}, {40, 7}, {5, -1}, {5, 30}, {100000, 100000}}) {
    setPixel(window, x, y, 0x00FF00);  // outside the drawing area: clipped
  }
  showRow(window, 7);
  showRow(window, 30);  // the row below the drawing area shows nothing and harms nothing

  // Without a window manager the drawing area sits at the screen's top-left corner.
  const auto screen = display.grab();
  ASSERT_GT(screen.width, 0);
  EXPECT_EQ(screen.at(5, 7), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(screen.at(6, 7), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(screen.at(7, 7), (std::array<int, 3>{255, 255, 255}));  // white background
  EXPECT_EQ(screen.at(39, 29), (std::array<int, 3>{255, 255, 255}));
  unsetenv("DISPLAY");
}

TEST(WindowProc, AnswersItsMessages) {
  static int presses = 0;
  leftButtonAction = [] { ++presses; };
  EXPECT_EQ(windowProc(nullptr, WM_CREATE, 0, 0), 0);
  EXPECT_EQ(windowProc(nullptr, WM_LBUTTONDOWN, 0, 0), 0);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(windowProc(nullptr, 0x000F /* a paint request */, 0, 0), 0);
  EXPECT_EQ(presses, 1);
  leftButtonAction = nullptr;
  EXPECT_EXIT(windowProc(nullptr, WM_CLOSE, 0, 0), testing::ExitedWithCode(0), "");
}

}  // namespace
