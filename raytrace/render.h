#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "raytrace/scene_search.h"
#include "raytrace/types.h"

namespace raytrace {

// The picture a program renders: its size and how its file is written.
struct RenderOutput {
  int width = 0;   // pixels
  int height = 0;  // pixels
  // Writes the finished buffer (three bytes B, G, R a pixel, bottom row first) under the name.
  std::function<void(const uint8_t* pixels, const char* fileName)> write;
};

// Offsets, in pixels, of the five samples of a supersampled pixel from its lower-left corner.
constexpr float SAMPLE_OFFSETS[5][2] = {
    {0.0f, 0.0f}, {0.25f, 0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {-0.25f, -0.25f}};

// Unit direction from the eye through the view plane at (column + dx, row + dy); row 0 is
// the bottom of the view and the sample (0, 0) lies on the pixel cell's lower-left corner.
Vector3 sampleDirection(int column, int row, float dx, float dy, int width, int height);

// The truncated fifth of the sum of five samples, per channel.
IntColor averageOfFive(const IntColor (&samples)[5]);

// The colour of one pixel: one sample at its corner, or with supersampling the truncated
// fifth of the sum of five. The second form prepares the global object list first.
IntColor renderPixel(const SceneSearch& scene, int column, int row, int width, int height);
IntColor renderPixel(int column, int row, int width, int height);

// Renders the global scene into a buffer on threadCount threads, each pixel as on one. Rows
// are drawn into deviceContext and their numbers printed on their own lines in order from
// the bottom, each as soon as the row and every row below it are done.
std::vector<uint8_t> renderPixels(int width, int height, int threadCount = 1);

// Threads of every renderImage from now on: count, or with 0 (the start value) one per
// processor the process may run on. The programs keep the start value; tests and benchmarks
// choose.
void setRenderThreadCount(int count);
int renderThreadCount();

// Renders the picture on renderThreadCount() threads and writes it under fileName; a null
// name means "picture.bmp".
void renderImage(const RenderOutput& output, const char* fileName);

}  // namespace raytrace
