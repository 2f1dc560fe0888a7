#include "scale_texture.h"

#include "colour.h"
#include "random.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWidth = 512;   // texels along the body
constexpr int kHeight = 256;  // texels around the body
// On the deepest part of the body a texel along v is about 1.6 times as long as one along u
// (256 texels around a girth of about 2.0 units against 512 over 2.5 units), so scales that
// look round on the fish are about 1.5 times longer in u texels than in v texels. Columns
// half a scale apart, each staggered by half a row against the last, make the scallop
// pattern: the rear half of every scale shows as an arc.
constexpr int kCellWidth = 13;   // texels between scale columns, along u
constexpr int kCellHeight = 16;  // texels between scales of a column, along v; divides kHeight
constexpr double kScaleRadiusU = 14.5; // half length of a scale, texels
constexpr double kScaleRadiusV = 9.5;  // half height of a scale, texels
constexpr double kCentreTo = 0.5;      // relative distance to which a scale's lighter centre reaches
constexpr double kCentreShade = 1.07;  // brightness of a scale's centre
constexpr double kOutlineFrom = 0.8;   // relative distance from a scale's centre where its rim starts
constexpr double kOutlineShade = 0.62; // brightness of a scale's rim
constexpr double kLipEnd = 0.018;      // u where the lip ends
constexpr double kLipShade = 0.55;
constexpr double kMouthEnd = 0.075;    // u where the corner of the mouth lies
constexpr double kMouthHeight = -0.24; // relative height of the mouth line at the lip
constexpr double kMouthDroop = -0.8;   // change of the mouth line's height per unit of u
constexpr double kMouthHalfWidth = 0.045; // in relative height
constexpr double kMouthShade = 0.35;
constexpr double kGillLineWidth = 1.5 / kWidth;  // half width of the gill-cover line, in u
constexpr double kGillShade = 0.5;
constexpr std::uint64_t kSeed = 0x0A7E55A;  // the scales' brightness variation

// Relative height on the section: -1 under the belly, +1 on the back.
double heightAt(double v) { return -std::cos(2.0 * kPi * v); }

// The stripe spans at least two staggered scale positions (about 0.2 of eta each on the
// side), so it reads as an unbroken band rather than a row of dots.
Colour bandColour(double eta) {
  if (eta > 0.60) return {22, 64, 112};     // back
  if (eta > 0.20) return {38, 118, 170};    // upper side
  if (eta > -0.20) return {236, 178, 48};   // golden stripe
  if (eta > -0.60) return {150, 205, 212};  // lower side
  return {226, 228, 206};                   // belly
}

// u of the gill cover's edge at relative height eta: an arc bulging toward the tail.
double gillEdge(double eta) { return 0.20 + 0.05 * (1.0 - eta * eta); }

// Brightness factor of scale (column, row), fixed by the seed.
class ScaleShades {
 public:
  ScaleShades() {
    SplitMix64 random(kSeed);
    const int columns = kWidth / kCellWidth + 4, rows = kHeight / kCellHeight;
    shades_.resize(static_cast<std::size_t>(columns) * rows);
    // One of three levels (0.90, 0.98, 1.06): few distinct colours keep the runs long.
    for (double& s : shades_) s = 0.90 + 0.08 * std::floor(random.uniform() * 3.0);
    rows_ = rows;
  }
  double at(int column, int row) const { return shades_[static_cast<std::size_t>(column + 2) * rows_ + row]; }

 private:
  std::vector<double> shades_;
  int rows_ = 0;
};

// Colour of texel (x, y) in the scaled part of the body. Scales nearer the head lie on top,
// so a texel belongs to the covering scale of the lowest column and shows that scale's rim.
Colour scaleTexel(int x, int y, const ScaleShades& shades) {
  const int rows = kHeight / kCellHeight;
  // Scales reach kScaleRadiusU texels, so two columns behind a texel can still cover it.
  const int first = x / kCellWidth - 2;
  for (int column = first; column <= first + 3; ++column) {
    const double cx = column * kCellWidth + 0.5 * kCellWidth;
    const double offset = (column & 1) ? 0.5 * kCellHeight : 0.0;
    const int nearRow = static_cast<int>(std::floor((y - offset) / kCellHeight + 0.5));
    double nearest = 1.0;
    int owner = 0;
    for (int row = nearRow - 1; row <= nearRow + 1; ++row) {
      const double du = (x + 0.5 - cx) / kScaleRadiusU;
      const double dv = (y + 0.5 - (row * kCellHeight + offset)) / kScaleRadiusV;
      const double d = std::sqrt(du * du + dv * dv);
      if (d < nearest) nearest = d, owner = row;
    }
    if (nearest >= 1.0) continue;
    const int wrapped = ((owner % rows) + rows) % rows;
    const double v = (wrapped * kCellHeight + offset) / kHeight;
    const Colour c = scaled(bandColour(heightAt(v)), shades.at(column, wrapped));
    if (nearest > kOutlineFrom) return scaled(c, kOutlineShade);
    return nearest < kCentreTo ? scaled(c, kCentreShade) : c;
  }
  return scaled(bandColour(heightAt((y + 0.5) / kHeight)), kOutlineShade);
}

Colour headTexel(double u, double eta) {
  const Colour c = bandColour(eta);
  if (u < kLipEnd) return scaled(c, kLipShade);
  if (u < kMouthEnd && std::abs(eta - (kMouthHeight + kMouthDroop * u)) < kMouthHalfWidth)
    return scaled(c, kMouthShade);
  if (std::abs(u - gillEdge(eta)) < kGillLineWidth) return scaled(c, kGillShade);
  return c;
}

}  // namespace

RgbImage makeScaleTexture() {
  RgbImage image(kWidth, kHeight);
  const ScaleShades shades;
  for (int y = 0; y < kHeight; ++y) {
    const double eta = heightAt((y + 0.5) / kHeight);
    for (int x = 0; x < kWidth; ++x) {
      const double u = (x + 0.5) / kWidth;
      const bool head = u < gillEdge(eta) + kGillLineWidth;
      image.at(x, y) = toPixel(head ? headTexel(u, eta) : scaleTexel(x, y, shades));
    }
  }
  return image;
}
