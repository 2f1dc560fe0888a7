#include "corvel/scene_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "corvel/simulation_state.h"

namespace corvel {

namespace {

// The ground's top and bottom heights and its footprint in x and z, from its world vertices.
struct GroundExtent {
  float top = -std::numeric_limits<float>::infinity();
  float bottom = std::numeric_limits<float>::infinity();
  float minX = std::numeric_limits<float>::infinity(), maxX = -std::numeric_limits<float>::infinity();
  float minZ = std::numeric_limits<float>::infinity(), maxZ = -std::numeric_limits<float>::infinity();
};

GroundExtent groundExtent(const RigidBody& ground) {
  GroundExtent e;
  for (const Vector3& v : ground.worldVertices) {
    e.top = std::max(e.top, v.y);
    e.bottom = std::min(e.bottom, v.y);
    e.minX = std::min(e.minX, v.x);
    e.maxX = std::max(e.maxX, v.x);
    e.minZ = std::min(e.minZ, v.z);
    e.maxZ = std::max(e.maxZ, v.z);
  }
  return e;
}

bool isFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

SceneSummary summarizeScene() {
  SceneSummary summary;
  if (simulation.bodies.empty()) return summary;
  const GroundExtent ground = groundExtent(*simulation.bodies.back());
  float lowest = std::numeric_limits<float>::infinity();
  for (const auto& body : simulation.bodies) {
    const Vector3& p = body->position;
    summary.allFinite = summary.allFinite && isFinite(p) && isFinite(body->velocity);
    summary.largestSpeed = std::max(summary.largestSpeed, std::sqrt(dot(body->velocity, body->velocity)));
    const bool isCube = body != simulation.bodies.back();
    // A cube that fell past an edge and drifted back under the ground is not over it.
    if (isCube && p.y >= ground.bottom && p.x >= ground.minX && p.x <= ground.maxX && p.z >= ground.minZ && p.z <= ground.maxZ) {
      ++summary.cubesOverGround;
      lowest = std::min(lowest, p.y - ground.top);
    }
  }
  summary.lowestCubeHeight = summary.cubesOverGround > 0 ? lowest : 0.0f;
  return summary;
}

}  // namespace corvel
