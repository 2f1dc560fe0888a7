#pragma once

// Figures that sum up the state of the scene, for the headless driver's report.

namespace corvel {

struct SceneSummary {
  int cubesOverGround = 0;           // cubes whose centre lies in the ground's footprint and
                                     // not below its bottom face
  float lowestCubeHeight = 0.0f;     // lowest such centre above the ground's top face (length);
                                     // 0 when no cube is over the ground
  float largestSpeed = 0.0f;         // largest linear speed of any body (length / time)
  bool allFinite = true;             // no position or velocity is NaN or infinite
};

// The ground is the last body of the list; every other body counts as a cube.
SceneSummary summarizeScene();

}  // namespace corvel
