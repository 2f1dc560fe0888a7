#pragma once

#include <immintrin.h>

#include <cmath>

namespace raytrace {

// Single-precision 3-vector: points, directions and colours of the ray tracers.
// Every operation is one IEEE float operation per component, in the order written,
// so results are the same on every x86-64 machine.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, Vector3 a) { return {s * a.x, s * a.y, s * a.z}; }
// The three quotients in one SSE division: each lane divides its own component, so the bits
// are those of three single divisions.
inline Vector3 operator/(Vector3 a, float s) {
  alignas(16) float q[4];
  _mm_store_ps(q, _mm_div_ps(_mm_setr_ps(a.x, a.y, a.z, 1.0f), _mm_set1_ps(s)));
  return {q[0], q[1], q[2]};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }

inline float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Divides v by its length in place. A zero vector is left as it is instead of becoming NaN.
inline void normalize(Vector3& v) {
  const float length = std::sqrt(dot(v, v));
  if (length == 0.0f) return;
  v = v / length;
}

}  // namespace raytrace
