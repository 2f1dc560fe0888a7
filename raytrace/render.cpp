#include "raytrace/render.h"

#include <cstdio>

#include "raytrace/output_window.h"
#include "raytrace/row_scheduler.h"
#include "raytrace/scene.h"
#include "raytrace/trace.h"

namespace raytrace {

namespace {

int chosenThreadCount = 0;  // 0: one per processor

// Draws a finished row from its buffer bytes and prints its number. The window counts rows
// from the top: view row 0 lands on window row height, just below the drawing area, and
// window row 0 is never drawn.
void deliverRow(const uint8_t* bytes, int row, int width, int height) {
  for (int column = 0; column < width; ++column, bytes += 3) {
    const uint32_t color = bytes[2] | bytes[1] << 8 | bytes[0] << 16;  // r + 256 g + 65536 b
    setPixel(deviceContext, column, height - row, color);
  }
  showRow(deviceContext, height - row);
  std::printf("%d\n", row);
}

}  // namespace

Vector3 sampleDirection(int column, int row, float dx, float dy, int width, int height) {
  const float w = settings.viewWidth, h = settings.viewHeight;
  Vector3 direction{w * (static_cast<float>(column) + dx) / static_cast<float>(width) - w / 2.0f,
                    h * (static_cast<float>(row) + dy) / static_cast<float>(height) - h / 2.0f,
                    settings.viewDistance};
  normalize(direction);
  return direction;
}

IntColor averageOfFive(const IntColor (&samples)[5]) {
  int32_t sum[3] = {0, 0, 0};
  for (const IntColor& sample : samples) sum[0] += sample.r, sum[1] += sample.g, sum[2] += sample.b;
  // The product with 0.2 truncated: the sum divided by 5, rounded down.
  return {static_cast<int32_t>(static_cast<float>(sum[0]) * 0.2f),
          static_cast<int32_t>(static_cast<float>(sum[1]) * 0.2f),
          static_cast<int32_t>(static_cast<float>(sum[2]) * 0.2f)};
}

IntColor renderPixel(const SceneSearch& scene, int column, int row, int width, int height) {
  const Vector3 eye{0.0f, 0.0f, 0.0f};
  const int sampleCount = settings.supersample ? 5 : 1;
  IntColor samples[5];
  for (int i = 0; i < sampleCount; ++i) {
    const Vector3 direction = sampleDirection(column, row, SAMPLE_OFFSETS[i][0],
                                              SAMPLE_OFFSETS[i][1], width, height);
    traceRay(scene, eye, direction, 0, samples[i], 1.0f, false);
  }
  return settings.supersample ? averageOfFive(samples) : samples[0];
}

IntColor renderPixel(int column, int row, int width, int height) {
  return renderPixel(SceneSearch(objects), column, row, width, height);
}

std::vector<uint8_t> renderPixels(int width, int height, int threadCount) {
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
  const SceneSearch scene(objects);
  // Each row writes only its own bytes; a row is delivered only after it is done.
  auto work = [&](int row) {
    uint8_t* byte = pixels.data() + rowBytes * static_cast<size_t>(row);
    for (int column = 0; column < width; ++column) {
      const IntColor c = renderPixel(scene, column, row, width, height);
      *byte++ = static_cast<uint8_t>(c.b);
      *byte++ = static_cast<uint8_t>(c.g);
      *byte++ = static_cast<uint8_t>(c.r);
    }
  };
  auto deliver = [&](int row) {
    deliverRow(pixels.data() + rowBytes * static_cast<size_t>(row), row, width, height);
  };
  runRowsInOrder(height, threadCount, work, deliver);
  return pixels;
}

void setRenderThreadCount(int count) { chosenThreadCount = count > 0 ? count : 0; }

int renderThreadCount() { return chosenThreadCount > 0 ? chosenThreadCount : processorCount(); }

void renderImage(const RenderOutput& output, const char* fileName) {
  if (fileName == nullptr) fileName = "picture.bmp";
  const std::vector<uint8_t> pixels =
      renderPixels(output.width, output.height, renderThreadCount());
  output.write(pixels.data(), fileName);
}

}  // namespace raytrace
