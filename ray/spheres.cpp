#include "ray/spheres.h"

#include "raytrace/scene.h"
#include "raytrace/sphere.h"

namespace ray {

using raytrace::Material;
using raytrace::objects;
using raytrace::Sphere;
using raytrace::Vector3;

void buildScene() {
  // Three in a row along x, touching; two against the middle one, above and below, nearer
  // the camera. All reflect with weight 0.5.
  const Vector3 centers[] = {
      {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f},
      {0.0f, 1.41421f, 1.41421f}, {0.0f, -1.41421f, 1.41421f}};
  const Vector3 orange{1.0f, 0.5f, 0.25f};
  const Material material{0.8f, 0.5f, 0.0f, 0.0f};
  for (const Vector3& center : centers) {
    objects.push_back(new Sphere(1.0f, center, orange, material));
  }
}

}  // namespace ray
