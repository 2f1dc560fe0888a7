#include "raytrace/trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "raytrace/scene.h"

namespace raytrace {

namespace {

// The texture at index if it has pixels to sample, else null: a texture that failed to
// load, or an index outside the list, counts as no texture.
const Texture* usableTexture(int index) {
  if (index < 0 || static_cast<size_t>(index) >= textures.size()) return nullptr;
  const Texture* texture = textures[static_cast<size_t>(index)];
  return texture != nullptr && texture->hasPixels() ? texture : nullptr;
}

// floor(scaled) as an int; values beyond the int range (or NaN) become 0 rather than
// undefined behaviour. Every in-range coordinate is unaffected.
int floorToInt(float scaled) {
  const float f = std::floor(scaled);
  if (!(f > -2147483520.0f && f < 2147483520.0f)) return 0;
  return static_cast<int>(f);
}

// Brings i into 0 ... size-1 by adding or subtracting size as often as needed.
int wrap(int i, int size) {
  const int r = i % size;
  return r < 0 ? r + size : r;
}

const uint8_t* texelAt(const Texture& texture, int x, int y) {
  const size_t index = static_cast<size_t>(y) * static_cast<size_t>(texture.width) +
                       static_cast<size_t>(x);
  return texture.pixels.data() + index * static_cast<size_t>(texture.bytesPerTexel());
}

// a = channel + added; stored as 255 when above, else truncated toward zero.
int32_t addClamped(int32_t channel, float added) {
  const float a = static_cast<float>(channel) + added;
  return a > 255.0f ? 255 : static_cast<int32_t>(a);
}

// Tilts the normal by the bump map's differences along the object's two tangents.
Vector3 bumpedNormal(const Primitive& object, Vector3 N, TexCoord uv) {
  TangentPair tangents;
  object.tangentsAt(uv, tangents);
  const BumpQuad q = sampleBumpQuad(uv, object.getBumpIndex());
  // 76500 = 255 * 300: texel differences scaled down to a gentle tilt.
  const float du = static_cast<float>(q.s0 - q.s1 + q.s2 - q.s3) / 76500.0f *
                   (static_cast<float>(q.width) * 0.25f);
  const float dv = static_cast<float>(q.s2 + q.s3 - q.s0 - q.s1) / 76500.0f *
                   (static_cast<float>(q.height) * 0.25f);
  return N + du * cross(N, tangents.first) + dv * cross(N, tangents.second);
}

struct Surface {
  Vector3 point;
  Vector3 normal;
  Vector3 color;  // 0 to 1 per channel
  float kd, ks, kt, n;
};

// The questions about the hit, answered by the surface that the search found.
Surface describeHit(const HitRecord& hit, Vector3 origin, Vector3 direction) {
  const Primitive& object = *hit.surface;
  Surface s;
  s.point = origin + hit.distance * direction;
  s.normal = hit.normal;
  normalize(s.normal);
  object.getColor(s.color);
  if (object.isTextured()) {
    const int index = object.getTextureIndex();
    if (index != -1 && usableTexture(index) != nullptr) {
      const Texel t = sampleTexture(hit.uv, index);
      s.color = {t.r / 255.0f, t.g / 255.0f, t.b / 255.0f};
    }
  }
  if (object.isBumpMapped() && usableTexture(object.getBumpIndex()) != nullptr) {
    s.normal = bumpedNormal(object, s.normal, hit.uv);
  }
  s.kd = object.getDiffuse();
  s.ks = object.getSpecular();
  s.kt = object.getTransparency();
  s.n = object.getRefractiveIndex();
  return s;
}

void addDirectLight(const SceneSearch& scene, const Surface& s, Vector3 direction,
                    IntColor& out) {
  for (int i = 0; i < settings.lightCount; ++i) {
    const Light& light = settings.lights[i];
    const LightPath path = pathToLight(s.point, light.position);
    float transmitted = scene.lightTransmission(s.point, path);
    if (transmitted > 1.0f) transmitted = 1.0f;
    if (transmitted == 0.0f) continue;
    // The path's offset normalised, as normalize leaves it: unchanged at zero length.
    const Vector3 L = path.distance == 0.0f ? path.offset : path.direction;
    Vector3 H = L - direction;  // half vector between L and the way back to the eye
    normalize(H);
    float highlight =
        s.ks * std::pow(dot(s.normal, H), static_cast<float>(settings.specularExponent));
    if (highlight < 0.0f) highlight = 0.0f;
    float diffuse = s.kd * dot(s.normal, L);
    if (diffuse < 0.0f) diffuse = 0.0f;
    // The highlight takes the light's colour only, not the surface's.
    out.r = addClamped(out.r, transmitted * light.color.x * (diffuse * s.color.x + highlight));
    out.g = addClamped(out.g, transmitted * light.color.y * (diffuse * s.color.y + highlight));
    out.b = addClamped(out.b, transmitted * light.color.z * (diffuse * s.color.z + highlight));
  }
}

void addWeighted(IntColor& out, float weight, const IntColor& child) {
  out.r = addClamped(out.r, weight * static_cast<float>(child.r));
  out.g = addClamped(out.g, weight * static_cast<float>(child.g));
  out.b = addClamped(out.b, weight * static_cast<float>(child.b));
}

void addRefraction(const SceneSearch& scene, const Surface& s, Vector3 V, float cv, int depth,
                   float mediumIndex, bool inside, IntColor& out) {
  // Leaving a denser medium beyond the critical angle: total internal reflection.
  if (mediumIndex > s.n && std::acos(cv) > std::asin(s.n / mediumIndex)) return;
  Vector3 T;
  if (s.n == mediumIndex) {
    T = -V;  // same index on both sides: the ray goes on unbent
  } else {
    const float eta = mediumIndex / s.n;
    const float k = 1.0f - eta * eta * (1.0f - cv * cv);
    T = (eta * cv - std::sqrt(k)) * s.normal - eta * V;
    normalize(T);
  }
  IntColor refracted;
  traceRay(scene, s.point + RAY_EPSILON * T, T, depth + 1, refracted, s.n, !inside);
  addWeighted(out, s.kt, refracted);
}

}  // namespace

void traceRay(const SceneSearch& scene, Vector3 origin, Vector3 direction, int depth,
              IntColor& out, float mediumIndex, bool inside) {
  if (depth >= settings.maxDepth) {
    out = {0, 0, 0};
    return;
  }
  const HitRecord hit = scene.nearestHit(origin, direction);
  if (hit.distance == MISS_DISTANCE) {
    out = BACKGROUND_COLOR;
    return;
  }
  const Surface s = describeHit(hit, origin, direction);

  const float ambient[3] = {settings.ambientIntensity * settings.ambientColor.x * s.color.x,
                            settings.ambientIntensity * settings.ambientColor.y * s.color.y,
                            settings.ambientIntensity * settings.ambientColor.z * s.color.z};
  out = {static_cast<int32_t>(ambient[0]), static_cast<int32_t>(ambient[1]),
         static_cast<int32_t>(ambient[2])};

  if (!inside && (s.kd != 0.0f || s.ks != 0.0f)) addDirectLight(scene, s, direction, out);

  const Vector3 V = -direction;  // back toward the ray's origin
  const float cv = dot(V, s.normal);
  const Vector3 R = 2.0f * cv * s.normal - V;  // mirror direction

  // Both child rays travel in the hit object's index; the normal is never flipped toward
  // the ray, so a ray leaving an object is not bent.
  if (s.kt != 0.0f) addRefraction(scene, s, V, cv, depth, mediumIndex, inside, out);
  if (!inside && s.ks != 0.0f) {
    IntColor reflected;
    traceRay(scene, s.point + RAY_EPSILON * R, R, depth + 1, reflected, s.n, false);
    addWeighted(out, s.ks, reflected);
  }
}

void traceRay(Vector3 origin, Vector3 direction, int depth, IntColor& out, float mediumIndex,
              bool inside) {
  traceRay(SceneSearch(objects), origin, direction, depth, out, mediumIndex, inside);
}

float lightTransmission(Vector3 point, Vector3 lightPosition) {
  return plainLightTransmission(objects, point, pathToLight(point, lightPosition));
}

Texel sampleTexture(TexCoord uv, int textureIndex) {
  const Texture* texture = usableTexture(textureIndex);
  if (texture == nullptr) return {0, 0, 0};
  const int x = wrap(floorToInt(static_cast<float>(texture->width) * uv.u), texture->width);
  const int y = wrap(floorToInt(uv.v * static_cast<float>(texture->height)), texture->height);
  const uint8_t* texel = texelAt(*texture, x, y);
  return {texel[0], texel[1], texel[2]};
}

BumpQuad sampleBumpQuad(TexCoord uv, int bumpIndex) {
  const Texture* texture = usableTexture(bumpIndex);
  if (texture == nullptr) return {0, 0, 0, 0, 0, 0};
  const int w = texture->width, h = texture->height;
  const int x0 = floorToInt(static_cast<float>(w) * uv.u);
  const int y0 = floorToInt(uv.v * static_cast<float>(h));
  // Held at the border on both sides, also when uv lies outside 0 to 1.
  const int xMinus = std::clamp(x0 - 1, 0, w - 1), xPlus = std::clamp(x0 + 1, 0, w - 1);
  const int yMinus = std::clamp(y0 - 1, 0, h - 1), yPlus = std::clamp(y0 + 1, 0, h - 1);
  return {texelAt(*texture, xPlus, yMinus)[0], texelAt(*texture, xMinus, yMinus)[0],
          texelAt(*texture, xPlus, yPlus)[0], texelAt(*texture, xMinus, yPlus)[0], w, h};
}

}  // namespace raytrace
