#include "body.h"

#include "body_shape.h"
#include "texture_span.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kAround = 56;      // vertices per section ring
constexpr int kHeadRings = 14;   // rings over the rounded head, nose to deepest section
constexpr int kTaperRings = 60;  // rings from the deepest section to the tail root
constexpr double kTailPoleInset = 0.03;  // how far the rear pole stands behind the last ring

// The u of each ring: even steps in angle over the head's rounded profile, so the rings crowd
// at the nose where the surface turns fastest; even steps in u over the taper.
std::vector<double> ringPositions() {
  std::vector<double> us;
  for (int k = 1; k <= kHeadRings; ++k) {
    const double phi = 0.5 * kPi * k / kHeadRings;
    us.push_back(body::kDeepestAt * (1.0 - std::cos(phi)));
  }
  for (int j = 1; j <= kTaperRings; ++j)
    us.push_back(body::kDeepestAt + (1.0 - body::kDeepestAt) * j / kTaperRings);
  return us;
}

double thetaOf(int i) { return 2.0 * kPi * i / kAround; }

// The ring's positions (one per angle) and texture coordinates (one more, closing the seam
// under the belly at v = 1 with the same position as v = 0).
struct Ring {
  std::vector<int> vertex;
  std::vector<int> texCoord;
  Vec3 centre;
};

Ring addRing(Mesh& mesh, double u) {
  Ring ring;
  for (int i = 0; i < kAround; ++i) ring.vertex.push_back(mesh.addVertex(body::point(u, thetaOf(i))));
  for (int i = 0; i <= kAround; ++i)
    ring.texCoord.push_back(mesh.addTexCoord(textureCoordinate(u), static_cast<double>(i) / kAround));
  ring.centre = {body::x(u), body::centreY(u), 0.0};
  return ring;
}

Corner cornerOf(const Ring& ring, int i) {
  return {ring.vertex[i % kAround], ring.texCoord[i]};
}

void addBand(Mesh& mesh, const Ring& front, const Ring& back) {
  for (int i = 0; i < kAround; ++i) {
    std::vector<Corner> quad = {cornerOf(front, i), cornerOf(back, i), cornerOf(back, i + 1),
                                cornerOf(front, i + 1)};
    const Vec3 middle = 0.5 * (mesh.vertices()[quad[0].vertex] + mesh.vertices()[quad[2].vertex]);
    const Vec3 outward = middle - 0.5 * (front.centre + back.centre);
    mesh.addFace(std::move(quad), FaceForm::VertexTextureNormal, outward);
  }
}

// A fan of triangles from `pole` to the ring; `direction` is the way the cap faces (+x at the
// nose, -x at the tail). The pole gets its own texture coordinate per triangle, in the middle
// of the triangle's span of v, so the texture does not twist around the tip.
void addCap(Mesh& mesh, const Ring& ring, Vec3 pole, double u, Vec3 direction) {
  const int poleVertex = mesh.addVertex(pole);
  for (int i = 0; i < kAround; ++i) {
    const int poleTex = mesh.addTexCoord(textureCoordinate(u), (i + 0.5) / kAround);
    mesh.addFace({{poleVertex, poleTex}, cornerOf(ring, i), cornerOf(ring, i + 1)},
                 FaceForm::VertexTextureNormal, direction);
  }
}

}  // namespace

void addBody(Mesh& mesh) {
  std::vector<Ring> rings;
  for (double u : ringPositions()) rings.push_back(addRing(mesh, u));
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) addBand(mesh, rings[k], rings[k + 1]);

  const Vec3 nose = {body::x(0.0), body::centreY(0.0), 0.0};
  addCap(mesh, rings.front(), nose, 0.0, {1.0, 0.0, 0.0});
  const Vec3 tail = {body::x(1.0) - kTailPoleInset, body::centreY(1.0), 0.0};
  addCap(mesh, rings.back(), tail, 1.0, {-1.0, 0.0, 0.0});
}
