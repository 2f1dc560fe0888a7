#pragma once

#include <vector>

#include "raytrace/primitive.h"
#include "raytrace/texture.h"

namespace raytrace {

// A point light.
struct Light {
  Vector3 position;
  Vector3 color;  // 0 to 255 per channel
};

constexpr int MAX_LIGHTS = 8;  // entries of the light table

// Offset along its own direction of every secondary ray's origin (shadow, refracted,
// reflected), so that the ray does not find the surface it starts on.
constexpr float RAY_EPSILON = 0.001f;

// The camera, the lights and the shading constants of one ray-traced scene.
struct SceneSettings {
  Vector3 eye;                 // camera position in scene coordinates
  Vector3 lookAt;              // point at the centre of the view
  Vector3 up;                  // up direction; normalised by transformToCamera
  float fieldOfView = 0.0f;    // vertical opening angle, radians
  float viewDistance = 0.0f;   // distance of the view plane from the eye
  float aspectRatio = 1.0f;    // view-plane width over height; fixed at program start
  float viewHeight = 0.0f;     // computed by transformToCamera
  float viewWidth = 0.0f;      // computed by transformToCamera
  Vector3 ambientColor;        // 0 to 255 per channel
  float ambientIntensity = 0;  // factor of the ambient term
  int maxDepth = 0;            // rays of this depth or more are not traced
  int specularExponent = 0;    // exponent of the highlight term
  bool supersample = false;    // five samples per pixel instead of one
  Light lights[MAX_LIGHTS];
  int lightCount = 1;          // entries of lights in use; fixed at program start
};

// The global scene state of a ray tracer. Objects are appended in creation order and owned
// by nobody: they live until the process ends.
extern SceneSettings settings;
extern std::vector<Primitive*>& objects;
extern std::vector<Texture*>& textures;

// Moves every object, then the used lights, by offset.
void translateScene(Vector3 offset);
// Rotates every object, then the used lights' positions, by M.
void rotateScene(const Matrix3& M);
// Moves and rotates the scene into camera space (eye at the origin looking along +z)
// and computes the view-plane size.
void transformToCamera();

// For tests: deletes every object and texture and empties both lists.
void resetSceneForTests();

}  // namespace raytrace
