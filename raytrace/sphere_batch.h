#pragma once

#include <immintrin.h>

#include <vector>

#include "raytrace/sphere.h"

namespace raytrace {

// Spheres met by one ray together: their centres and squared radii in structure-of-arrays
// layout, four spheres to an SSE register. Each lane performs the operations of
// Sphere::intersect in the same order on the same values, so every distance has the same
// bits as the sphere's own answer; only the four spheres share each instruction.
// The values are taken when a sphere is added: a sphere moved later is not seen.
class SphereBatch {
 public:
  static constexpr int LANES = 4;  // spheres per SSE register

  void add(const Sphere& sphere);
  int size() const { return count_; }
  const Sphere& sphere(int index) const { return *spheres_[static_cast<size_t>(index)]; }
  float transparency(int index) const { return transparency_[static_cast<size_t>(index)]; }

  // Calls visit(index, distance) with what Sphere::intersect answers, for each sphere in the
  // order added, until visit returns true; returns whether it did. Spheres whose answer is
  // MISS_DISTANCE (a miss) are passed over: no search takes a miss.
  template <class Visit>
  bool visitDistances(Vector3 origin, Vector3 direction, Visit&& visit) const;

 private:
  // The distances of the spheres first .. first + 3 (first a multiple of LANES) into
  // distances[], and a mask with bit i set where sphere first + i is met. Lanes not met, and
  // lanes past size(), hold nothing of meaning.
  int intersectFour(int first, Vector3 origin, Vector3 direction, float* distances) const;

  // Padded to a multiple of LANES.
  std::vector<float> centerX_, centerY_, centerZ_;
  std::vector<float> radiusSquared_;
  std::vector<float> transparency_;
  std::vector<const Sphere*> spheres_;
  int count_ = 0;
};

inline int SphereBatch::intersectFour(int first, Vector3 origin, Vector3 direction,
                                      float* distances) const {
  const size_t i = static_cast<size_t>(first);
  const __m128 cx = _mm_loadu_ps(&centerX_[i]), cy = _mm_loadu_ps(&centerY_[i]),
               cz = _mm_loadu_ps(&centerZ_[i]), r2 = _mm_loadu_ps(&radiusSquared_[i]);
  // d = origin - center
  const __m128 dx = _mm_sub_ps(_mm_set1_ps(origin.x), cx);
  const __m128 dy = _mm_sub_ps(_mm_set1_ps(origin.y), cy);
  const __m128 dz = _mm_sub_ps(_mm_set1_ps(origin.z), cz);
  // b = 2 (direction . d), the dot product summed x, y, then z
  const __m128 dirDotD =
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(direction.x), dx),
                            _mm_mul_ps(_mm_set1_ps(direction.y), dy)),
                 _mm_mul_ps(_mm_set1_ps(direction.z), dz));
  const __m128 b = _mm_mul_ps(_mm_set1_ps(2.0f), dirDotD);
  // c = d . d - radius^2; disc = b^2 - 4c
  const __m128 dDotD = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)),
                                  _mm_mul_ps(dz, dz));
  const __m128 c = _mm_sub_ps(dDotD, r2);
  const __m128 disc = _mm_sub_ps(_mm_mul_ps(b, b), _mm_mul_ps(_mm_set1_ps(4.0f), c));
  const __m128 lineMeets = _mm_cmpge_ps(disc, _mm_setzero_ps());  // false for NaN too
  // Most rays miss most spheres: with no line met, no root is needed.
  if (_mm_movemask_ps(lineMeets) == 0) return 0;
  const __m128 s = _mm_sqrt_ps(disc);
  // Halving is exact, so a product with 0.5 has the bits of the quotient by 2.
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 farRoot = _mm_mul_ps(_mm_sub_ps(s, b), half);
  const __m128 minusB = _mm_xor_ps(b, _mm_set1_ps(-0.0f));
  const __m128 nearRoot = _mm_mul_ps(_mm_sub_ps(minusB, s), half);
  const __m128 zero = _mm_setzero_ps();
  const __m128 ahead = _mm_or_ps(_mm_cmpgt_ps(farRoot, zero), _mm_cmpgt_ps(nearRoot, zero));
  // From inside (near root negative) the far root, else the near one.
  const __m128 nearBehind = _mm_cmplt_ps(nearRoot, zero);
  const __m128 root = _mm_or_ps(_mm_and_ps(nearBehind, farRoot), _mm_andnot_ps(nearBehind, nearRoot));
  const __m128 hit = _mm_and_ps(lineMeets, ahead);
  _mm_storeu_ps(distances, root);
  return _mm_movemask_ps(hit);
}

template <class Visit>
bool SphereBatch::visitDistances(Vector3 origin, Vector3 direction, Visit&& visit) const {
  for (int first = 0; first < count_; first += LANES) {
    alignas(16) float distances[LANES];
    int met = intersectFour(first, origin, direction, distances);
    if (count_ - first < LANES) met &= (1 << (count_ - first)) - 1;  // not the padding
    for (; met != 0; met &= met - 1) {
      const int lane = __builtin_ctz(static_cast<unsigned>(met));
      if (visit(first + lane, distances[lane])) return true;
    }
  }
  return false;
}

}  // namespace raytrace
