// An 8-bit RGB image as the model's textures are sampled: row 0 is the row that texture
// coordinate v = 0 reads (the bottom of the picture), each row from u = 0 at the left.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

class RgbImage {
 public:
  RgbImage(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }

  Pixel& at(int x, int y) {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }
  const Pixel& at(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }

 private:
  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};
