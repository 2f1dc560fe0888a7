// Small colour helpers for the procedural textures.
#pragma once

#include "image.h"

#include <algorithm>
#include <cmath>

struct Colour {
  double r = 0.0, g = 0.0, b = 0.0;  // 0 to 255
};

inline Colour mix(Colour a, Colour b, double k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k};
}

inline Colour scaled(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// Rounded to the nearest byte. Every channel is kept at 1 or more: the texture loader treats
// pure black as transparent, and the fish has no holes.
inline Pixel toPixel(Colour c) {
  auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 1L, 255L));
  };
  return {byte(c.r), byte(c.g), byte(c.b)};
}
