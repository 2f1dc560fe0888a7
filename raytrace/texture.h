#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace raytrace {

// Texel layout code of four bytes R, G, B, A per texel; any other format means R, G, B.
constexpr int32_t FORMAT_RGBA = 6408;

// A texture image in the global texture list.
struct Texture {
  int32_t id = 0;            // the record's own index in the texture list
  int32_t width = 0;         // in texels
  int32_t height = 0;        // in texels
  int32_t format = 0;        // FORMAT_RGBA, or anything else for three bytes a texel
  int32_t bitsPerPixel = 0;  // bits per pixel of the source image
  // width * height texels, row 0 first (the row that v = 0 samples), each row left to right.
  // Empty until a load succeeds; an empty texture is never sampled.
  std::vector<uint8_t> pixels;

  int bytesPerTexel() const { return format == FORMAT_RGBA ? 4 : 3; }
  bool hasPixels() const {
    return width > 0 && height > 0 &&
           pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) *
                                static_cast<size_t>(bytesPerTexel());
  }
};

}  // namespace raytrace
