#pragma once

#include "raytrace/scene_search.h"
#include "raytrace/types.h"

namespace raytrace {

// Colour of a ray that meets nothing: a dark red.
constexpr IntColor BACKGROUND_COLOR{64, 0, 0};

// Follows one ray into the scene and fills out with its colour, 0 to 255 per channel:
// ambient light, the direct light of each used light that reaches the hit, and the colours of
// the refracted and mirror-reflected rays, which it traces by calling itself.
// scene is the global object list prepared for searching; the settings are the global ones.
// direction is of unit length; depth is 0 for a primary ray; mediumIndex is the refractive
// index the ray travels in (1 for a primary ray); inside is true while the ray travels inside
// a transparent object. Reads shared state only, so threads may trace at the same time.
void traceRay(const SceneSearch& scene, Vector3 origin, Vector3 direction, int depth,
              IntColor& out, float mediumIndex, bool inside);

// The same for one ray on its own: prepares the global object list first.
void traceRay(Vector3 origin, Vector3 direction, int depth, IntColor& out, float mediumIndex,
              bool inside);

// Fraction of a light at lightPosition that reaches point: 0 is full shadow, 1 full light,
// in between when transparent objects stand in the way (the plain search of the global list).
float lightTransmission(Vector3 point, Vector3 lightPosition);

// Red, green and blue of the colour texture's texel at uv; coordinates outside 0 to 1 wrap.
struct Texel {
  int r, g, b;
};
Texel sampleTexture(TexCoord uv, int textureIndex);

// Red bytes of four bump-map texels around uv, held at the border, and the map's size.
// s0 - s1 + s2 - s3 is a horizontal and s2 + s3 - s0 - s1 a vertical difference.
struct BumpQuad {
  int s0, s1, s2, s3;
  int width, height;
};
BumpQuad sampleBumpQuad(TexCoord uv, int bumpIndex);

}  // namespace raytrace
