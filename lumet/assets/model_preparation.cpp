#include "lumet/assets/model_preparation.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace lumet {

namespace {

constexpr double PI = 3.141592653589793;  // the crease angle is turned into a cosine in double

// One triangle corner that uses a vertex; a vertex's entries form a list, newest first.
struct MemberEntry {
  uint32_t triangle = 0;  // index into ObjModel::triangles
  bool averaged = false;  // the triangle's facet counts toward the vertex's smooth normal
  int32_t next = -1;      // next entry of the same vertex; -1 ends the list
};

// The first corner of the triangle that uses vertex k; 0 if none does (cannot happen for a
// triangle taken from k's own list).
int cornerOf(const ObjTriangle& triangle, uint32_t k) {
  for (int corner = 0; corner < 3; ++corner) {
    if (triangle.vertexIndex[corner] == static_cast<int32_t>(k)) return corner;
  }
  return 0;
}

}  // namespace

float unitizeModel(ObjModel& model) {
  if (model.vertexCount == 0) return 1.0f;
  Vector3 lo = model.vertices[1], hi = model.vertices[1];
  for (uint32_t i = 1; i <= model.vertexCount; ++i) {
    const Vector3& v = model.vertices[i];
    if (v.x > hi.x) hi.x = v.x;
    if (v.x < lo.x) lo.x = v.x;
    if (v.y > hi.y) hi.y = v.y;
    if (v.y < lo.y) lo.y = v.y;
    if (v.z > hi.z) hi.z = v.z;
    if (v.z < lo.z) lo.z = v.z;
  }
  // |max| + |min| rather than max - min: more than the true extent for a model lying on one
  // side of an axis's zero, which is how models have always been sized.
  const float w = std::fabs(hi.x) + std::fabs(lo.x);
  const float h = std::fabs(hi.y) + std::fabs(lo.y);
  const float d = std::fabs(hi.z) + std::fabs(lo.z);
  const Vector3 centre{(hi.x + lo.x) / 2.0f, (hi.y + lo.y) / 2.0f, (hi.z + lo.z) / 2.0f};
  float largest = w > h ? w : h;
  if (d > largest) largest = d;
  // All extents zero means every vertex sits at the origin: 2 / 0 would make them NaN.
  if (!(largest > 0.0f)) return 1.0f;
  const float scale = 2.0f / largest;
  for (uint32_t i = 1; i <= model.vertexCount; ++i) {
    model.vertices[i] = (model.vertices[i] - centre) * scale;
  }
  return scale;
}

void scaleModel(ObjModel& model, float factor) {
  for (uint32_t i = 1; i <= model.vertexCount; ++i) model.vertices[i] = model.vertices[i] * factor;
}

void computeFacetNormals(ObjModel& model) {
  model.facetNormalCount = model.triangleCount;
  model.facetNormals.assign(model.facetNormalCount + 1, Vector3{});
  for (uint32_t i = 0; i < model.triangleCount; ++i) {
    ObjTriangle& triangle = model.triangles[i];
    triangle.facetNormalIndex = static_cast<int32_t>(i + 1);
    const Vector3 a = model.vertices[triangle.vertexIndex[0]];
    const Vector3 b = model.vertices[triangle.vertexIndex[1]];
    const Vector3 c = model.vertices[triangle.vertexIndex[2]];
    const Vector3 n = cross(b - a, c - a);
    // No guard: a triangle without area gets a NaN normal, which never smooths with others.
    model.facetNormals[i + 1] = n / std::sqrt(dot(n, n));
  }
}

void glmVertexNormals(ObjModel& model, float angle) {
  if (model.facetNormals.size() != static_cast<size_t>(model.triangleCount) + 1) {
    computeFacetNormals(model);
  }
  const float cosAngle = static_cast<float>(std::cos(angle * PI / 180.0));
  std::vector<Vector3> normals(3 * static_cast<size_t>(model.triangleCount) + 1);

  // Member lists: entries are pushed at the head, so a list runs from the highest triangle
  // index that uses the vertex to the lowest.
  std::vector<int32_t> head(static_cast<size_t>(model.vertexCount) + 1, -1);
  std::vector<MemberEntry> entries;
  entries.reserve(3 * static_cast<size_t>(model.triangleCount));
  for (uint32_t i = 0; i < model.triangleCount; ++i) {
    for (int corner = 0; corner < 3; ++corner) {
      const int32_t vertex = model.triangles[i].vertexIndex[corner];
      entries.push_back({i, false, head[vertex]});
      head[vertex] = static_cast<int32_t>(entries.size() - 1);
    }
  }

  uint32_t stored = 0;  // normals stored so far; the next goes to element stored + 1
  auto facet = [&](uint32_t triangle) {
    return model.facetNormals[model.triangles[triangle].facetNormalIndex];
  };
  for (uint32_t k = 1; k <= model.vertexCount; ++k) {
    if (head[k] < 0) {
      std::fprintf(stderr, "glmVertexNormals(): vertex w/o a triangle\n");
      continue;
    }
    // Compared with the facet at the head of the list, not pairwise: which facets a vertex
    // averages depends on which of them has the highest triangle index.
    const Vector3 f0 = facet(entries[head[k]].triangle);
    Vector3 sum;
    bool anyAveraged = false;
    for (int32_t e = head[k]; e >= 0; e = entries[e].next) {
      const Vector3 f = facet(entries[e].triangle);
      entries[e].averaged = dot(f, f0) > cosAngle;
      if (entries[e].averaged) {
        sum += f;
        anyAveraged = true;
      }
    }
    uint32_t smooth = 0;
    if (anyAveraged) {
      smooth = ++stored;
      normals[smooth] = sum / std::sqrt(dot(sum, sum));
    }
    for (int32_t e = head[k]; e >= 0; e = entries[e].next) {
      ObjTriangle& triangle = model.triangles[entries[e].triangle];
      int32_t& index = triangle.normalIndex[cornerOf(triangle, k)];
      if (entries[e].averaged) {
        index = static_cast<int32_t>(smooth);
      } else {
        // Each corner across a crease gets a normal of its own, even an equal one.
        normals[++stored] = facet(entries[e].triangle);
        index = static_cast<int32_t>(stored);
      }
    }
  }
  model.normalCount = stored;
  normals.resize(static_cast<size_t>(stored) + 1);
  normals.shrink_to_fit();
  model.normals = std::move(normals);
  std::printf("glmVertexNormals(): %d normals generated\n", static_cast<int>(stored));
}

}  // namespace lumet
