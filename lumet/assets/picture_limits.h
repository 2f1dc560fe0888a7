#pragma once

#include <cstddef>

namespace lumet {

// Most pixels a picture may have (2048 by 2048, say), checked from its header before it is
// decoded: a header of a few bytes can claim gigabytes.
constexpr long long MAX_PICTURE_PIXELS = 1LL << 22;
// Longest side a picture may have, in pixels: the scaler's work for one side grows with the
// product of the old and the new length, minutes for a picture of 63748 by 3.
constexpr int MAX_PICTURE_SIDE = 4096;
// Most bytes of a picture file or of a downloaded body (64 MiB); no picture within the pixel
// limits needs more.
constexpr std::size_t MAX_PICTURE_BYTES = std::size_t{64} << 20;

// Whether a picture of width by height pixels is within the limits above.
inline bool fitsPictureLimits(long long width, long long height) {
  return width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
         width * height <= MAX_PICTURE_PIXELS;
}

}  // namespace lumet
