#include "eye.h"

#include "body_shape.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kU = 0.10;            // along the body, just behind the mouth
constexpr double kHeight = 0.30;       // relative height on the section (-1 belly, +1 back)
constexpr double kRadius = 0.075;      // radius of the eye's sphere, model units
constexpr double kSunken = 0.55;       // depth of the sphere's centre below the skin, in radii
constexpr double kOuterAngle = 1.40;   // polar angle where the dome starts, inside the head, rad
constexpr double kPupilAngle = 0.62;   // polar angle of the pupil's rim, rad
constexpr int kRings = 5;              // quad rings of the dome
constexpr int kAround = 16;            // corners of the pupil and of each ring
constexpr int kGlintCorners = 6;
constexpr double kGlintLift = 0.004;   // height of the glint above the pupil, model units
constexpr double kGlintRadius = 0.22;  // radius of the glint, in pupil radii
constexpr double kGlintOffset = 0.42;  // glint centre from the pupil centre, in pupil radii

Vec3 domePoint(const EyeFrame& eye, double polar, double azimuth) {
  const Vec3 around = eye.right * std::cos(azimuth) + eye.up * std::sin(azimuth);
  return eye.centre + (around * std::sin(polar) + eye.axis * std::cos(polar)) * kRadius;
}

double azimuthOf(int k) { return 2.0 * kPi * k / kAround; }

// A flat regular polygon across the axis, centred at `centre`, facing along the axis.
void addDisc(Mesh& mesh, const EyeFrame& eye, Vec3 centre, double radius, int corners) {
  std::vector<Corner> polygon;
  for (int k = 0; k < corners; ++k) {
    const double a = 2.0 * kPi * k / corners;
    const Vec3 p = centre + (eye.right * std::cos(a) + eye.up * std::sin(a)) * radius;
    polygon.push_back({mesh.addVertex(p), -1});
  }
  mesh.addFace(std::move(polygon), FaceForm::Vertex, eye.axis);
}

}  // namespace

EyeFrame eyeFrame(int side) {
  const double theta = body::thetaAtHeight(kHeight, side);
  const Vec3 skin = body::point(kU, theta);
  EyeFrame eye;
  eye.axis = body::normal(kU, theta);
  eye.centre = skin - eye.axis * (kSunken * kRadius);
  eye.right = normalized(cross({0.0, 1.0, 0.0}, eye.axis));
  eye.up = cross(eye.axis, eye.right);
  return eye;
}

void addIris(Mesh& mesh, const EyeFrame& eye) {
  std::vector<std::vector<int>> rings;
  for (int r = 0; r <= kRings; ++r) {
    const double polar = kOuterAngle + (kPupilAngle - kOuterAngle) * r / kRings;
    std::vector<int> ring;
    for (int k = 0; k < kAround; ++k) ring.push_back(mesh.addVertex(domePoint(eye, polar, azimuthOf(k))));
    rings.push_back(ring);
  }
  for (int r = 0; r < kRings; ++r) {
    for (int k = 0; k < kAround; ++k) {
      const int next = (k + 1) % kAround;
      std::vector<Corner> quad = {{rings[r][k], -1}, {rings[r][next], -1},
                                  {rings[r + 1][next], -1}, {rings[r + 1][k], -1}};
      const Vec3 outward = mesh.vertices()[rings[r][k]] - eye.centre;
      mesh.addFace(std::move(quad), FaceForm::VertexNormal, outward);
    }
  }
}

void addPupil(Mesh& mesh, const EyeFrame& eye) {
  const Vec3 centre = eye.centre + eye.axis * (kRadius * std::cos(kPupilAngle));
  addDisc(mesh, eye, centre, kRadius * std::sin(kPupilAngle), kAround);
}

void addGlint(Mesh& mesh, const EyeFrame& eye) {
  const double pupilRadius = kRadius * std::sin(kPupilAngle);
  // Up and toward the nose, where a light from above and ahead would show.
  const Vec3 towardLight = normalized(eye.up + Vec3{0.6, 0.0, 0.0} - eye.axis * eye.axis.x * 0.6);
  const Vec3 centre = eye.centre + eye.axis * (kRadius * std::cos(kPupilAngle) + kGlintLift) +
                      towardLight * (kGlintOffset * pupilRadius);
  addDisc(mesh, eye, centre, kGlintRadius * pupilRadius, kGlintCorners);
}
