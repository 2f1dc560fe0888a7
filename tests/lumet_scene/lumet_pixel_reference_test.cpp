// Pixels of lumet's frame of the fixture model worked out without the renderer: by hand, and
// by a small reference of the camera and the shading written here, in double precision.

#include <algorithm>
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "fixture_model.h"
#include "support.h"

namespace {

using testsupport::TempDir;
using Rgb = std::array<int, 3>;

struct Vec {
  double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec unit(Vec a) { return (1 / std::sqrt(dot(a, a))) * a; }

// lumet's camera: the eye at (1, −0.3, 4) looking at the origin with up (0, 1, 0). A scene
// point p goes to M·(p − eye), M's rows being right, up and forward; up is not at right
// angles to forward, so M is no pure rotation, and normals go through M too.
struct Camera {
  Vec eye{1, -0.3, 4}, up{0, 1, 0};
  Vec forward = unit(Vec{0, 0, 0} - eye);
  Vec right = unit(cross(forward, up));
  Vec toCamera(Vec v) const { return {dot(right, v), dot(up, v), dot(forward, v)}; }
};

// The unit direction of a pixel's one sample, at its lower-left corner, in camera space.
Vec primaryRay(int column, int row) {
  const double viewHeight = 2 * std::tan(0.4), viewWidth = viewHeight * (800.0 / 300.0);
  return unit({viewWidth * column / 800 - viewWidth / 2, viewHeight * row / 300 - viewHeight / 2, 1});
}

// Model 0 is the fixture unturned at the origin: its two squares in the plane z = 0, scaled so
// that the wider extent, x from −2 to 2, spans 6 units: the red one over x from −3 to 0 and
// the checked one over x from 0.3 to 3, both over y from −1.5 to 1.5. Where a ray from the
// eye meets that plane, as (scene x, scene y, distance along the ray).
Vec pointOnModelZero(const Camera& camera, Vec ray) {
  // Solve M·(x, y, 0) − t·ray = −M·eye for x, y and t.
  const Vec ex = camera.toCamera({1, 0, 0}), ey = camera.toCamera({0, 1, 0});
  const Vec minusRay = -1 * ray, rhs = -1 * camera.toCamera(Vec{0, 0, 0} - camera.eye);
  const double det = dot(ex, cross(ey, minusRay));
  return {dot(rhs, cross(ey, minusRay)) / det, dot(ex, cross(rhs, minusRay)) / det,
          dot(ex, cross(ey, rhs)) / det};
}

// The fixture's colour at a scene point of model 0: the red square's, or the texel of the
// checked square's 2 x 2 texture (white, blue in the lower row; green, yellow above).
std::array<double, 3> surfaceColour(double x, double y) {
  if (x < 0) return {0.9, 0.2, 0.1};
  const double u = (x - 0.3) / 2.7, v = (y + 1.5) / 3;
  const std::array<double, 3> texels[2][2] = {{{1, 1, 1}, {0, 0, 1}}, {{0, 1, 0}, {1, 1, 0}}};
  return texels[v < 0.5 ? 0 : 1][u < 0.5 ? 0 : 1];
}

// Ambient 0.1 · 255 · colour, then the light's diffuse 1.2 · N·L · colour · 255, each step
// truncated and held at 255; the triangles have no highlight, mirror or transparency.
Rgb shade(const std::array<double, 3>& colour, double facing) {
  Rgb out;
  for (int c = 0; c < 3; ++c) {
    const int ambient = static_cast<int>(0.1 * 255 * colour[c]);
    out[c] = std::min(255, static_cast<int>(ambient + 255 * 1.2 * std::max(0.0, facing) * colour[c]));
  }
  return out;
}

// The pixel where its ray meets model 0, shaded in camera space as the renderer shades.
Rgb referencePixel(int column, int row) {
  const Camera camera;
  const Vec ray = primaryRay(column, row);
  const Vec hit = pointOnModelZero(camera, ray);
  const Vec light = camera.toCamera(Vec{0, 0.5, 6} - camera.eye);
  const Vec normal = unit(camera.toCamera({0, 0, 1}));
  return shade(surfaceColour(hit.x, hit.y), dot(normal, unit(light - hit.z * ray)));
}

struct WorkedPixel {
  const char* what;
  int x, y;  // from the bottom-left corner
  Rgb expected;
};

const WorkedPixel WORKED_PIXELS[] = {
    // Model 0's red square (Ka 0.9, 0.2, 0.1, no texture) at scene (−1.218, −0.238, 0), where
    // N·L = 0.9728: ambient (22.95, 5.1, 2.55) truncates to (22, 5, 2); the light adds
    // 306 · 0.9728 · colour = (267.9, 59.5, 29.8): red held at 255, green 64.5, blue 31.8.
    {"untextured red", 305, 155, {255, 64, 31}},
    // The checked square at scene (2.124, −0.752, 0): texture coordinates (0.676, 0.249), the
    // lower right of the 2 x 2 texture, which is blue. White base colour replaced by the texel
    // (0, 0, 255)/255: ambient (0, 0, 25), plus 306 · 0.9216 in blue, held at 255.
    {"textured blue", 605, 105, {0, 0, 255}},
    // The same square's upper left, green in the texture: (0, 255, 0) the same way.
    {"textured green", 505, 205, {0, 255, 0}},
};

TEST(LumetPixelReference, WorkedPixelsOfTheFixtureFrame) {
  TempDir dir;
  writeFixtureModel(dir.path());
  const auto run = testsupport::runProgram(LUMET_PROGRAM, {}, dir.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const testsupport::BmpImage image = testsupport::readBmp(dir / "image00000.bmp");
  ASSERT_EQ(image.width, 800);
  // A corner the squares leave free: every ray misses, the background, dark red.
  EXPECT_EQ(image.rgb(5, 295), (Rgb{64, 0, 0})) << "background";

  for (const WorkedPixel& pixel : WORKED_PIXELS) {
    EXPECT_EQ(referencePixel(pixel.x, pixel.y), pixel.expected)
        << "reference, " << pixel.what;
    EXPECT_EQ(image.rgb(pixel.x, pixel.y), pixel.expected)
        << pixel.what << " pixel (" << pixel.x << ", " << pixel.y << ")";
  }
}

}  // namespace
