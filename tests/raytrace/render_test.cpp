/*
 * Tests the render driver. averageOfFive must truncate. sampleDirection maps a pixel cell plus a
 * sub-pixel offset to a unit ray. renderPixels must match its byte layout and progress lines, and
 * give identical output for every thread count. RenderDriver adds a 2 x 2 view at distance 1 on
 * top of SceneTest's scene, so directions come out as simple numbers.
 */
#include "raytrace/render.h"

#include <cmath>

#include "raytrace/row_scheduler.h"
#include "raytrace/trace.h"
#include "scene_fixture.h"

using namespace raytrace;

namespace {

// Division drops the remainder in each channel. In the third case green is 4 / 5 = 0 and blue is 4
// / 5 = 0.
TEST(AverageOfFive, TruncatedFifthOfTheSum) {
  const struct {
    IntColor samples[5];
    IntColor expected;
  } cases[] = {
      {{{64, 0, 0}, {64, 0, 0}, {64, 0, 0}, {64, 0, 0}, {64, 0, 0}}, {64, 0, 0}},
      {{{10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {14, 0, 0}}, {10, 0, 0}},  // 54 / 5
      {{{255, 1, 4}, {255, 1, 0}, {255, 1, 0}, {255, 1, 0}, {255, 0, 0}}, {255, 0, 0}},
  };
  for (const auto& c : cases) {
    const IntColor average = averageOfFive(c.samples);
    EXPECT_EQ(average.r, c.expected.r);
    EXPECT_EQ(average.g, c.expected.g);
    EXPECT_EQ(average.b, c.expected.b);
  }
}

class RenderDriver : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settings.viewWidth = 2.0f;
    settings.viewHeight = 2.0f;
    settings.viewDistance = 1.0f;
  }
};

TEST_F(RenderDriver, SampleDirectionsStartAtTheCellCorner) {
  const float r3 = 1.0f / std::sqrt(3.0f);
  // The 2 x 2 view splits into 4 x 4 cells 0.5 wide. The expected values fit x = -1 + (column +
  // dx) * 0.5 and y = -1 + (row + dy) * 0.5. For column 1, row 3 that gives -1 + 1.25 * 0.5 =
  // -0.375 and -1 + 2.75 * 0.5 = 0.375, before normalising.
  const struct {
    int column, row;
    float dx, dy;
    Vector3 expected;
  } cases[] = {
      {2, 2, 0, 0, {0, 0, 1}},          // the middle of a 4 x 4 view: straight ahead
      {0, 0, 0, 0, {-r3, -r3, r3}},     // the view's lower-left corner, no half-pixel shift
      {1, 3, 0.25f, -0.25f, {-0.375f, 0.375f, 1}},
  };
  for (const auto& c : cases) {
    Vector3 expected = c.expected;
    normalize(expected);
    const Vector3 d = sampleDirection(c.column, c.row, c.dx, c.dy, 4, 4);
    EXPECT_NEAR(d.x, expected.x, 1e-6f) << c.column << "," << c.row;
    EXPECT_NEAR(d.y, expected.y, 1e-6f) << c.column << "," << c.row;
    EXPECT_NEAR(d.z, expected.z, 1e-6f) << c.column << "," << c.row;
  }
  // A wider image divides the same view width into more columns.
  EXPECT_NEAR(sampleDirection(4, 1, 0, 0, 8, 2).x, 0.0f, 1e-7f);
}

TEST_F(RenderDriver, PixelsAreTracedSamplesStoredBlueGreenRedRowsFromTheBottom) {
  // A ball in the upper-right quarter of the view: pixels differ by position.
  addSphere({0.5f, 0.5f, 3}, 1, {1.0f, 0.5f, 0.25f}, {0.8f, 0.5f, 0, 0});
  for (bool supersample : {false, true}) {
    settings.supersample = supersample;
    testing::internal::CaptureStdout();
    // renderPixels prints each row number on its own line, in row order.
    const std::vector<uint8_t> pixels = renderPixels(6, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0\n1\n2\n3\n");
    ASSERT_EQ(pixels.size(), 6u * 4u * 3u);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 6; ++column) {
        IntColor samples[5];
        const int count = supersample ? 5 : 1;
        for (int i = 0; i < count; ++i) {
          // Expected pixels are recomputed with traceRay from the origin, using the same
          // directions and SAMPLE_OFFSETS. The test therefore checks layout and averaging, not
          // shading.
          traceRay({0, 0, 0},
                   sampleDirection(column, row, SAMPLE_OFFSETS[i][0], SAMPLE_OFFSETS[i][1], 6, 4),
                   0, samples[i], 1.0f, false);
        }
        const IntColor expected = supersample ? averageOfFive(samples) : samples[0];
        // Image row 0 is sampleDirection's row 0, the bottom of the view. Each pixel is stored
        // blue, green, red, and rows are 18 bytes with no padding.
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * 6 + column) * 3];
        EXPECT_EQ(p[0], expected.b) << column << "," << row;
        EXPECT_EQ(p[1], expected.g) << column << "," << row;
        EXPECT_EQ(p[2], expected.r) << column << "," << row;
      }
    }
  }
  // The ball shows in the top-right pixel and not in the bottom-left one.
  settings.supersample = false;
  testing::internal::CaptureStdout();
  const std::vector<uint8_t> pixels = renderPixels(6, 4);
  testing::internal::GetCapturedStdout();
  // Byte 2 is the red of pixel 0, the bottom-left one, and 64 is the red a missed ray gets.
  EXPECT_EQ(pixels[2], 64);             // bottom-left red: background
  // (3 * 6 + 4) * 3 + 2 is the red byte of row 3 (the top row), column 4.
  EXPECT_NE(pixels[(3 * 6 + 4) * 3 + 2], 64);  // near the top right: the ball
}

TEST_F(RenderDriver, EveryThreadCountGivesTheSameBytesAndLines) {
  // Reflecting, transparent and textured balls, and one hiding another: rows of uneven cost.
  addSphere({0.5f, 0.5f, 3}, 1, {1.0f, 0.5f, 0.25f}, {0.8f, 0.5f, 0, 0});
  addSphere({-0.8f, -0.3f, 4}, 0.7f, {0.2f, 0.9f, 0.4f}, {0.6f, 0.2f, 0.5f, 1.3f});
  addSphere({0.6f, -0.6f, 2.5f}, 0.4f, {0.3f, 0.3f, 1.0f}, {0.9f, 0.0f, 0, 0})->textured = true;
  addSphere({0.5f, 0.5f, 6}, 1.5f, {1, 1, 1}, {0.5f, 0.5f, 0, 0});
  settings.supersample = true;
  constexpr int WIDTH = 37, HEIGHT = 23;
  testing::internal::CaptureStdout();
  // The one-thread render is the reference. With 23 rows, the rows cannot split evenly among 2, 3
  // or 8 threads.
  const std::vector<uint8_t> reference = renderPixels(WIDTH, HEIGHT, 1);
  const std::string lines = testing::internal::GetCapturedStdout();
  std::string expectedLines;
  for (int row = 0; row < HEIGHT; ++row) expectedLines += std::to_string(row) + "\n";
  EXPECT_EQ(lines, expectedLines);
  for (int threads : {2, 3, 8}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(renderPixels(WIDTH, HEIGHT, threads), reference) << threads << " threads";
    // Progress lines must also come out in row order, whatever the thread count.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expectedLines) << threads << " threads";
  }
}

TEST_F(RenderDriver, ThreadCountIsOnePerProcessorUnlessChosen) {
  // With no count chosen, the count follows processorCount, and setting 0 restores that default.
  EXPECT_EQ(renderThreadCount(), processorCount());
  setRenderThreadCount(3);
  EXPECT_EQ(renderThreadCount(), 3);
  setRenderThreadCount(0);
  EXPECT_EQ(renderThreadCount(), processorCount());
}

}  // namespace
