#pragma once

// Three single-precision floats: points, directions, velocities, momenta, forces and torques.
// Every operation rounds to float after each step, left to right, so results are the same on
// every machine (the build forbids fused multiply-add).

#include <cmath>

namespace corvel {

struct Vector3 {
  float x = 0.0f;  // first component (world or body x)
  float y = 0.0f;  // second component (y is up in the scene)
  float z = 0.0f;  // third component
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(float s, const Vector3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Scales v to unit length in place and returns its former length. A zero vector stays zero
// (and 0 is returned), so degenerate triangles give a zero normal instead of NaN.
inline float normalizeVector(Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length != 0.0f) {
    const float reciprocal = 1.0f / length;
    v.x *= reciprocal;
    v.y *= reciprocal;
    v.z *= reciprocal;
  }
  return length;
}

}  // namespace corvel
