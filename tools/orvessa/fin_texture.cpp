#include "fin_texture.h"

#include "colour.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSize = 256;        // texels per side; a power of two, so the loader keeps it
constexpr int kRaySpacing = 16;   // texels between fin rays, across the fin
constexpr double kRayHalfWidth = 1.6;  // texels
constexpr double kRayShade = 0.62;     // brightness at a ray's centre line
constexpr double kRayWobble = 1.5;     // sideways wave of a ray, texels
constexpr double kBandFrom = 0.60, kBandTo = 0.70;  // u range of the dark band
constexpr double kEdgeFrom = 0.92;     // u from which the rays fade into the pale edge

// Membrane colour from root (u = 0) to edge (u = 1), linear between stops.
Colour membrane(double u) {
  struct Stop { double u; Colour c; };
  static const Stop stops[] = {
      {0.00, {206, 104, 30}}, {0.45, {244, 178, 50}}, {0.85, {252, 220, 116}}, {1.00, {255, 242, 196}}};
  for (std::size_t i = 1; i < std::size(stops); ++i)
    if (u <= stops[i].u)
      return mix(stops[i - 1].c, stops[i].c, (u - stops[i - 1].u) / (stops[i].u - stops[i - 1].u));
  return stops[std::size(stops) - 1].c;
}

// 1 on the band's centre line, 0 outside it, with soft edges of 0.02 in u.
double bandWeight(double u) {
  const double soft = 0.02;
  const double in = std::min(u - kBandFrom, kBandTo - u) / soft;
  return std::clamp(in, 0.0, 1.0);
}

// Distance in texels from texel row y to the nearest fin ray, which waves gently along u.
double rayDistance(double u, double y) {
  const double shifted = y + kRayWobble * std::sin(2.0 * kPi * 3.0 * u) - 0.5 * kRaySpacing;
  const double phase = shifted - kRaySpacing * std::floor(shifted / kRaySpacing);
  return std::abs(phase - 0.5 * kRaySpacing);
}

}  // namespace

RgbImage makeFinTexture() {
  RgbImage image(kSize, kSize);
  const Colour band = {70, 40, 96};  // deep violet, shows against gold and the red background
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double u = (x + 0.5) / kSize;
      Colour c = mix(membrane(u), band, 0.85 * bandWeight(u));
      const double ray = std::max(0.0, 1.0 - rayDistance(u, y + 0.5) / kRayHalfWidth);
      const double fade = u > kEdgeFrom ? 1.0 - (u - kEdgeFrom) / (1.0 - kEdgeFrom) : 1.0;
      c = scaled(c, 1.0 - (1.0 - kRayShade) * ray * fade);
      image.at(x, y) = toPixel(c);
    }
  }
  return image;
}
