#include "render.h"

#include <cstdio>

#include "output_window.h"
#include "scene.h"
#include "trace.h"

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

IntColor renderPixel(int column, int row, int width, int height) {
  const Vector3 eye{0.0f, 0.0f, 0.0f};
  const int sampleCount = settings.supersample ? 5 : 1;
  IntColor samples[5];
  for (int i = 0; i < sampleCount; ++i) {
    const Vector3 direction = sampleDirection(column, row, SAMPLE_OFFSETS[i][0],
                                              SAMPLE_OFFSETS[i][1], width, height);
    traceRay(eye, direction, 0, samples[i], 1.0f, false);
  }
  return settings.supersample ? averageOfFive(samples) : samples[0];
}

std::vector<uint8_t> renderPixels(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  uint8_t* byte = pixels.data();
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const IntColor c = renderPixel(column, row, width, height);
      *byte++ = static_cast<uint8_t>(c.b);
      *byte++ = static_cast<uint8_t>(c.g);
      *byte++ = static_cast<uint8_t>(c.r);
      // The window counts rows from the top: view row 0 lands on window row height, just
      // below the drawing area, and window row 0 is never drawn.
      const uint32_t color = (c.r & 0xFF) | (c.g & 0xFF) << 8 | (c.b & 0xFF) << 16;
      setPixel(deviceContext, column, height - row, color);
    }
    showRow(deviceContext, height - row);
    std::printf("%d\n", row);
  }
  return pixels;
}

void renderImage(const RenderOutput& output, const char* fileName) {
  if (fileName == nullptr) fileName = "picture.bmp";
  const std::vector<uint8_t> pixels = renderPixels(output.width, output.height);
  output.write(pixels.data(), fileName);
}
