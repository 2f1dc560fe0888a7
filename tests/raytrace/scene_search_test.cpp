// The prepared search against the plain one it replaces: the same answers, bit for bit, on
// many random rays through random scenes.

#include "raytrace/scene_search.h"

#include <cstring>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "raytrace/sphere.h"
#include "raytrace/sphere_batch.h"

using namespace raytrace;

namespace {

uint32_t bitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

class RandomRays {
 public:
  explicit RandomRays(uint32_t seed) : engine_(seed) {}
  float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
  bool chance(float p) { return uniform(0, 1) < p; }
  Vector3 point(float extent) { return {uniform(-extent, extent), uniform(-extent, extent), uniform(-extent, extent)}; }
  Vector3 unit() {
    for (;;) {
      Vector3 v = point(1);
      if (dot(v, v) > 1e-4f && dot(v, v) <= 1) {
        normalize(v);
        return v;
      }
    }
  }
  // Mostly ordinary origins; some on a sphere's surface or at its centre, where the roots
  // are 0 or of opposite signs; a few far enough away for the products to overflow.
  Vector3 origin(const Sphere& near) {
    const float pick = uniform(0, 1);
    if (pick < 0.15f) return near.center + near.radius * unit();
    if (pick < 0.2f) return near.center;
    if (pick < 0.22f) return point(1e20f);
    return point(8);
  }
  // Toward a sphere's edge half of the time, so that grazing rays and near-ties occur.
  Vector3 direction(Vector3 origin, const Sphere& toward) {
    if (chance(0.5f)) return unit();
    Vector3 d = toward.center + toward.radius * unit() - origin;
    if (dot(d, d) == 0.0f) return unit();
    normalize(d);
    return d;
  }

 private:
  std::mt19937 engine_;
};

std::unique_ptr<Sphere> randomSphere(RandomRays& random) {
  const float radius = random.chance(0.1f) ? 0.0f : random.uniform(0.05f, 3);
  Material material{0.8f, 0.5f, random.chance(0.4f) ? random.uniform(0, 1) : 0.0f, 1.3f};
  return std::make_unique<Sphere>(radius, random.point(6), Vector3{1, 1, 1}, material);
}

TEST(SphereBatch, EveryLaneAnswersAsItsSphere) {
  RandomRays random(7);
  std::vector<std::unique_ptr<Sphere>> spheres;
  for (int i = 0; i < 13; ++i) spheres.push_back(randomSphere(random));
  spheres.push_back(std::make_unique<Sphere>(1.0f, Vector3{0, 0, 5}, Vector3{}, Material{}));
  SphereBatch batch;
  for (const auto& sphere : spheres) batch.add(*sphere);
  ASSERT_EQ(batch.size(), 14);
  int hits = 0;
  for (int ray = 0; ray < 20000; ++ray) {
    const Sphere& near = *spheres[static_cast<size_t>(ray) % spheres.size()];
    const Vector3 origin = ray == 0 ? Vector3{0, 0, 0} : random.origin(near);
    const Vector3 direction = ray == 0 ? Vector3{0, 0, 1} : random.direction(origin, near);
    // Every sphere that the ray meets is visited in order with its own distance; the others
    // answer MISS_DISTANCE.
    int next = 0;
    auto expectMiss = [&](int end) {
      for (; next < end; ++next) {
        ASSERT_EQ(spheres[static_cast<size_t>(next)]->intersect(origin, direction), MISS_DISTANCE)
            << "ray " << ray << " passed over sphere " << next;
      }
    };
    batch.visitDistances(origin, direction, [&](int index, float t) {
      EXPECT_GE(index, next);
      expectMiss(index);
      const float expected = spheres[static_cast<size_t>(index)]->intersect(origin, direction);
      EXPECT_EQ(bitsOf(t), bitsOf(expected))
          << "ray " << ray << ", sphere " << index << ": " << t << " instead of " << expected;
      ++hits, ++next;
      return false;
    });
    expectMiss(batch.size());
    ASSERT_FALSE(HasFailure()) << "ray " << ray;
  }
  EXPECT_GT(hits, 10000) << "the rays must meet spheres often";
}

// Met at a fixed distance by every ray: a Sphere by type, yet not to be searched as one.
class FixedDistanceSphere : public Sphere {
 public:
  FixedDistanceSphere(float distance, float transparency)
      : Sphere(1, {}, {}, {0, 0, transparency, 1}), distance_(distance) {}
  float intersect(Vector3, Vector3) const override { return distance_; }

 private:
  float distance_;
};

// Random scenes of plain spheres, opaque and transparent, in runs broken by textured spheres
// and by objects of a derived class, which the prepared search must ask one by one.
std::vector<Primitive*> randomScene(RandomRays& random, std::vector<std::unique_ptr<Primitive>>& owner) {
  std::vector<Primitive*> objects;
  const int count = 1 + static_cast<int>(random.uniform(0, 14));
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<Primitive> object;
    const float kind = random.uniform(0, 1);
    if (kind < 0.1f) {
      object = std::make_unique<FixedDistanceSphere>(random.uniform(0, 12), random.chance(0.5f) ? 0.5f : 0.0f);
    } else {
      std::unique_ptr<Sphere> sphere = randomSphere(random);
      if (kind < 0.2f) {
        sphere->textured = true;
        sphere->poleAxis = {0, 1, 0};
        sphere->seamAxis = {0, 0, 1};
      }
      object = std::move(sphere);
    }
    objects.push_back(object.get());
    owner.push_back(std::move(object));
  }
  return objects;
}

const Sphere& someSphere(RandomRays& random, const std::vector<Primitive*>& objects) {
  static const Sphere unitAtOrigin(1, {}, {}, {});
  const Primitive* object = objects[static_cast<size_t>(random.uniform(0, 1) * static_cast<float>(objects.size())) % objects.size()];
  const auto* sphere = dynamic_cast<const Sphere*>(object);
  return sphere != nullptr && sphere->radius > 0 ? *sphere : unitAtOrigin;
}

TEST(SceneSearch, AnswersAsThePlainSearches) {
  RandomRays random(11);
  int hits = 0, shadows = 0, partial = 0;
  for (int sceneNumber = 0; sceneNumber < 300; ++sceneNumber) {
    std::vector<std::unique_ptr<Primitive>> owner;
    const std::vector<Primitive*> objects = randomScene(random, owner);
    const SceneSearch search(objects);
    for (int ray = 0; ray < 300; ++ray) {
      const Sphere& near = someSphere(random, objects);
      const Vector3 origin = random.origin(near);
      const Vector3 direction = random.direction(origin, near);
      const HitRecord expected = plainNearestHit(objects, origin, direction);
      const HitRecord hit = search.nearestHit(origin, direction);
      ASSERT_EQ(hit.surface, expected.surface) << "scene " << sceneNumber << ", ray " << ray;
      for (auto [got, wanted] : {std::pair{hit.distance, expected.distance}, {hit.uv.u, expected.uv.u},
                                 {hit.uv.v, expected.uv.v}, {hit.normal.x, expected.normal.x},
                                 {hit.normal.y, expected.normal.y}, {hit.normal.z, expected.normal.z}}) {
        ASSERT_EQ(bitsOf(got), bitsOf(wanted)) << "scene " << sceneNumber << ", ray " << ray;
      }
      if (expected.distance != MISS_DISTANCE) ++hits;

      // From a point on a surface, toward a light anywhere, sometimes at the point itself.
      const Vector3 point = near.center + near.radius * random.unit();
      const Vector3 light = random.chance(0.01f) ? point : random.point(12);
      const LightPath path = pathToLight(point, light);
      const float fraction = plainLightTransmission(objects, point, path);
      ASSERT_EQ(bitsOf(search.lightTransmission(point, path)), bitsOf(fraction))
          << "scene " << sceneNumber << ", shadow ray " << ray;
      if (fraction == 0.0f) ++shadows;
      if (fraction > 0.0f && fraction < 1.0f) ++partial;
    }
  }
  // The cases must all be there in numbers: hits, full shadow, and light weakened on its way.
  EXPECT_GT(hits, 20000);
  EXPECT_GT(shadows, 10000);
  EXPECT_GT(partial, 200);
}

}  // namespace
