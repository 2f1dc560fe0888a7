// Pixels of ray's picture worked out without the renderer: by hand, and by a small tracer of
// ray's five spheres written here from the shading rules, in double precision.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "pins.h"

namespace {

using Rgb = std::array<int, 3>;

struct Vec {
  double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec unit(Vec a) { return (1 / std::sqrt(dot(a, a))) * a; }

// ray's scene in camera space, worked out from its scene: the eye at (0, 0, 5) looking at the
// origin with up (1, 1, 0)/√2 turns scene x, y into (x − y, x + y)/√2 and z into 5 − z.
const double R2 = std::sqrt(2.0);
const Vec CENTRES[] = {{R2, R2, 5}, {0, 0, 5}, {-R2, -R2, 5}, {-1, 1, 5 - R2}, {1, -1, 5 - R2}};
const Vec LIGHT{0, 51 / R2, -20.5};  // from (25.5, 25.5, 25.5)
constexpr double SURFACE[3] = {1, 0.5, 0.25};  // orange, red to blue
constexpr int DEPTH_LIMIT = 16;
const Rgb BACKGROUND{64, 0, 0};

struct Hit {
  double distance;
  int sphere;
};

// The nearest sphere in front of the origin (all have radius 1).
std::optional<Hit> nearest(Vec origin, Vec direction) {
  std::optional<Hit> best;
  for (int i = 0; i < 5; ++i) {
    const Vec d = origin - CENTRES[i];
    const double b = dot(direction, d), disc = b * b - (dot(d, d) - 1);
    if (disc < 0) continue;
    const double near = -b - std::sqrt(disc), far = -b + std::sqrt(disc);
    const double t = near > 0 ? near : far;
    if (t > 0 && (!best || t < best->distance)) best = Hit{t, i};
  }
  return best;
}

// Adds weight · amount to a channel: truncated, and held at 255.
int addClamped(int channel, double amount) {
  return std::min(255, static_cast<int>(channel + amount));
}

Rgb trace(Vec origin, Vec direction, int depth) {
  if (depth >= DEPTH_LIMIT) return {0, 0, 0};
  const std::optional<Hit> hit = nearest(origin, direction);
  if (!hit) return BACKGROUND;
  const Vec p = origin + hit->distance * direction;
  const Vec n = unit(p - CENTRES[hit->sphere]);
  Rgb out;
  for (int c = 0; c < 3; ++c) out[c] = static_cast<int>(0.1 * 255 * SURFACE[c]);  // ambient
  const double lightDistance = std::sqrt(dot(LIGHT - p, LIGHT - p));
  const Vec l = unit(LIGHT - p);
  const std::optional<Hit> blocker = nearest(p + 0.001 * l, l);
  if (!blocker || blocker->distance > lightDistance) {
    const double diffuse = std::max(0.0, 0.8 * dot(n, l));
    const double highlight = std::max(0.0, 0.5 * std::pow(dot(n, unit(l - direction)), 25));
    for (int c = 0; c < 3; ++c) out[c] = addClamped(out[c], 255 * (diffuse * SURFACE[c] + highlight));
  }
  const Vec mirror = 2 * dot(-1 * direction, n) * n + direction;
  const Rgb reflected = trace(p + 0.001 * mirror, mirror, depth + 1);
  for (int c = 0; c < 3; ++c) out[c] = addClamped(out[c], 0.5 * reflected[c]);
  return out;
}

// The mean of the pixel's five samples, at its lower-left corner and a quarter pixel off
// diagonally, rounded down.
Rgb referencePixel(int column, int row) {
  const double view = 2 * std::tan(0.4);  // view-plane height and width
  const double offsets[5][2] = {{0, 0}, {0.25, 0.25}, {0.25, -0.25}, {-0.25, 0.25}, {-0.25, -0.25}};
  Rgb sum{0, 0, 0};
  for (const auto& offset : offsets) {
    const Vec direction = unit({view * (column + offset[0]) / 800 - view / 2,
                                view * (row + offset[1]) / 800 - view / 2, 1});
    const Rgb sample = trace({0, 0, 0}, direction, 0);
    for (int c = 0; c < 3; ++c) sum[c] += sample[c];
  }
  return {sum[0] / 5, sum[1] / 5, sum[2] / 5};
}

struct WorkedPixel {
  const char* what;
  int x, y;  // from the bottom-left corner
  Rgb expected;
};

const WorkedPixel WORKED_PIXELS[] = {
    // Between the spheres every sample misses: the background, dark red.
    {"background", 400, 100, {64, 0, 0}},
    // The lower-left sphere, facing the light above and behind the eye, but in the shadow that
    // the upper-left sphere nearer the eye casts: no direct light, only the ambient
    // 0.1 · 255 · (1, 0.5, 0.25) = (25.5, 12.75, 6.375), truncated (25, 12, 6); the mirror ray
    // leaves the scene and adds half the background: (25 + 32, 12, 6).
    {"shadowed", 150, 100, {57, 12, 6}},
    // The middle sphere head-on. The first sample meets it at (0, 0, 4) with the normal
    // (0, 0, −1); L = (0, 36.0624, −24.5)/43.5976, N·L = 0.56195, so diffuse 0.8 · N·L =
    // 0.44956; H = normalize(L + (0, 0, −1)) gives N·H = 0.88373 and highlight
    // 0.5 · 0.88373^25 = 0.02275. Red 25 + 255 · 0.47231 = 145.4, green 12 + 255 · 0.25753 =
    // 77.7, blue 6 + 255 · 0.13514 = 40.5; the mirror ray goes back past the eye into the
    // background, adding 32 to red: (177, 77, 40). The other four samples lower the green.
    {"lit", 400, 400, {177, 74, 40}},
    // The middle sphere, lit, up and right of its centre: its mirror ray meets the upper-right
    // sphere and adds half of that sphere's colour there.
    {"lit and reflecting a sphere", 500, 500, {234, 109, 55}},
    // The lower-left sphere in the upper-left sphere's shadow, reflecting the lower-right
    // sphere nearer the eye: the ambient (25, 12, 6) and half of what the mirror ray sees.
    {"shadowed and reflecting a sphere", 200, 150, {93, 46, 31}},
};

// Read from the pinned picture, which the pins hold to be the program's picture byte for byte:
// so a re-pinned picture is checked here too.
TEST(RayPixelReference, WorkedPixelsOfThePinnedPicture) {
  const testsupport::BmpImage image = testsupport::readPng(TESTS_DIR "/ray/pins/ray_picture.png");
  ASSERT_EQ(image.width, 800);
  for (const WorkedPixel& pixel : WORKED_PIXELS) {
    EXPECT_EQ(referencePixel(pixel.x, pixel.y), pixel.expected) << "reference, " << pixel.what;
    EXPECT_EQ(image.rgb(pixel.x, pixel.y), pixel.expected)
        << pixel.what << " pixel (" << pixel.x << ", " << pixel.y << ")";
  }
}

}  // namespace
