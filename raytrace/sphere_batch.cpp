#include "raytrace/sphere_batch.h"

namespace raytrace {

void SphereBatch::add(const Sphere& sphere) {
  if (count_ % LANES == 0) {
    // A new register's worth of lanes; padding lanes meet nothing of meaning.
    const size_t padded = static_cast<size_t>(count_ + LANES);
    for (std::vector<float>* lane : {&centerX_, &centerY_, &centerZ_, &radiusSquared_, &transparency_}) {
      lane->resize(padded, 0.0f);
    }
  }
  const size_t i = static_cast<size_t>(count_);
  centerX_[i] = sphere.center.x;
  centerY_[i] = sphere.center.y;
  centerZ_[i] = sphere.center.z;
  radiusSquared_[i] = sphere.radius * sphere.radius;
  transparency_[i] = sphere.transparency;
  spheres_.push_back(&sphere);
  ++count_;
}

}  // namespace raytrace
