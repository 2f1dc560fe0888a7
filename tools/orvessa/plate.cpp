#include "plate.h"

#include "texture_span.h"

#include <algorithm>

namespace {

constexpr double kStep = 1e-5;  // finite-difference step for the mid-surface's normal

Vec3 midNormal(const PlateShape& shape, double s, double t) {
  const double s0 = std::max(0.0, s - kStep), s1 = std::min(1.0, s + kStep);
  const double t0 = std::max(0.0, t - kStep), t1 = std::min(1.0, t + kStep);
  const Vec3 ds = shape.midSurface(s1, t) - shape.midSurface(s0, t);
  const Vec3 dt = shape.midSurface(s, t1) - shape.midSurface(s, t0);
  return normalized(cross(ds, dt));
}

// Grid points of one face of the plate: side +1 or -1 along the mid-surface normal.
struct Grid {
  std::vector<int> vertex;    // (stepsS + 1) * (stepsT + 1), row i of s, column j of t
  std::vector<int> texCoord;  // the same layout
  std::vector<Vec3> normal;   // the outward normal of the face at each point
};

Grid addGrid(Mesh& mesh, const PlateShape& shape, int side) {
  Grid grid;
  for (int i = 0; i <= shape.stepsS; ++i) {
    for (int j = 0; j <= shape.stepsT; ++j) {
      const double s = static_cast<double>(i) / shape.stepsS;
      const double t = static_cast<double>(j) / shape.stepsT;
      const Vec3 n = midNormal(shape, s, t) * side;
      const Vec3 p = shape.midSurface(s, t) + n * shape.halfThickness(s, t);
      grid.vertex.push_back(mesh.addVertex(p));
      grid.texCoord.push_back(mesh.addTexCoord(textureCoordinate(s), textureCoordinate(t)));
      grid.normal.push_back(n);
    }
  }
  return grid;
}

void addGridFaces(Mesh& mesh, const PlateShape& shape, const Grid& grid) {
  const int row = shape.stepsT + 1;
  for (int i = 0; i < shape.stepsS; ++i) {
    for (int j = 0; j < shape.stepsT; ++j) {
      const int a = i * row + j, b = (i + 1) * row + j, c = (i + 1) * row + j + 1, d = i * row + j + 1;
      std::vector<Corner> quad;
      for (int k : {a, b, c, d}) quad.push_back({grid.vertex[k], grid.texCoord[k]});
      mesh.addFace(std::move(quad), FaceForm::VertexTextureNormal, grid.normal[a] + grid.normal[c]);
    }
  }
}

// The border of the (s, t) square as grid positions, once around.
std::vector<std::pair<int, int>> borderLoop(const PlateShape& shape) {
  std::vector<std::pair<int, int>> loop;
  for (int i = 0; i < shape.stepsS; ++i) loop.push_back({i, 0});
  for (int j = 0; j < shape.stepsT; ++j) loop.push_back({shape.stepsS, j});
  for (int i = shape.stepsS; i > 0; --i) loop.push_back({i, shape.stepsT});
  for (int j = shape.stepsT; j > 0; --j) loop.push_back({0, j});
  return loop;
}

// The rim has vertices of its own, so that the faces' smooth normals do not bend over the
// plate's edge.
void addRim(Mesh& mesh, const PlateShape& shape) {
  const std::vector<std::pair<int, int>> loop = borderLoop(shape);
  struct RimPoint { int top, bottom, texCoord; Vec3 outward; };
  std::vector<RimPoint> points;
  for (auto [i, j] : loop) {
    const double s = static_cast<double>(i) / shape.stepsS;
    const double t = static_cast<double>(j) / shape.stepsT;
    const Vec3 n = midNormal(shape, s, t);
    const Vec3 p = shape.midSurface(s, t);
    const double h = shape.halfThickness(s, t);
    // Outward in the plate: from the nearest inner grid point toward the border point.
    const int ii = std::clamp(i, 1, shape.stepsS - 1), jj = std::clamp(j, 1, shape.stepsT - 1);
    const Vec3 inner = shape.midSurface(static_cast<double>(ii) / shape.stepsS,
                                        static_cast<double>(jj) / shape.stepsT);
    points.push_back({mesh.addVertex(p + n * h), mesh.addVertex(p - n * h),
                      mesh.addTexCoord(textureCoordinate(s), textureCoordinate(t)), p - inner});
  }
  for (std::size_t k = 0; k < points.size(); ++k) {
    const RimPoint& a = points[k];
    const RimPoint& b = points[(k + 1) % points.size()];
    mesh.addFace({{a.top, a.texCoord}, {b.top, b.texCoord}, {b.bottom, b.texCoord},
                  {a.bottom, a.texCoord}},
                 FaceForm::VertexTexture, a.outward + b.outward);
  }
}

}  // namespace

void addPlate(Mesh& mesh, const PlateShape& shape) {
  for (int side : {+1, -1}) addGridFaces(mesh, shape, addGrid(mesh, shape, side));
  addRim(mesh, shape);
}
