#include "raytrace/scene.h"

#include <cmath>

namespace raytrace {

SceneSettings settings;
// The lists themselves are never destroyed: what they hold lives until the process ends, and
// a list destroyed at exit would leave it unreachable, a leak to LeakSanitizer.
std::vector<Primitive*>& objects = *new std::vector<Primitive*>();
std::vector<Texture*>& textures = *new std::vector<Texture*>();

void translateScene(Vector3 offset) {
  for (Primitive* object : objects) object->translate(offset);
  for (int i = 0; i < settings.lightCount; ++i) settings.lights[i].position += offset;
}

void rotateScene(const Matrix3& M) {
  for (Primitive* object : objects) object->rotate(M);
  for (int i = 0; i < settings.lightCount; ++i) {
    settings.lights[i].position = M * settings.lights[i].position;
  }
}

void transformToCamera() {
  translateScene(-settings.eye);
  normalize(settings.up);
  Vector3 forward = settings.lookAt - settings.eye;
  normalize(forward);
  Vector3 right = cross(forward, settings.up);
  normalize(right);
  // Rows right, up, forward: camera x runs right, y up and z along the view. up is not
  // made perpendicular to forward, so M is a rotation only when the two are perpendicular.
  const Vector3 up = settings.up;
  rotateScene(Matrix3{{right.x, right.y, right.z, up.x, up.y, up.z,
                       forward.x, forward.y, forward.z}});
  const float halfAngle = settings.fieldOfView / 2.0f;
  settings.viewHeight =
      std::sin(halfAngle) * 2.0f * settings.viewDistance / std::cos(halfAngle);
  settings.viewWidth = settings.aspectRatio * settings.viewHeight;
}

void resetSceneForTests() {
  for (Primitive* object : objects) delete object;
  objects.clear();
  for (Texture* texture : textures) delete texture;
  textures.clear();
  settings = SceneSettings{};
}

}  // namespace raytrace
