#include "raytrace/trace.h"

#include <cmath>

#include "scene_fixture.h"

using namespace raytrace;

namespace {

constexpr Vector3 ORIGIN{0, 0, 0};
constexpr Vector3 FORWARD{0, 0, 1};
constexpr Vector3 ORANGE{1.0f, 0.5f, 0.25f};
constexpr Vector3 WHITE{1, 1, 1};
constexpr Vector3 BLACK{0, 0, 0};
constexpr Material MATTE_NO_LIGHT{0, 0, 0, 0};  // only the ambient term

IntColor trace(Vector3 origin, Vector3 direction, int depth = 0, bool inside = false) {
  IntColor out{-1, -1, -1};
  traceRay(origin, direction, depth, out, 1.0f, inside);
  return out;
}

void expectColor(const IntColor& c, int r, int g, int b) {
  EXPECT_EQ(c.r, r);
  EXPECT_EQ(c.g, g);
  EXPECT_EQ(c.b, b);
}

using TraceRay = SceneTest;

TEST_F(TraceRay, MissReturnsTheBackground) {
  addSphere({0, 0, -5}, 1, ORANGE, MATTE_NO_LIGHT);
  expectColor(trace(ORIGIN, FORWARD), 64, 0, 0);
}

TEST_F(TraceRay, DepthLimitReturnsBlackWithoutLooking) {
  addSphere({0, 0, 5}, 1, WHITE, MATTE_NO_LIGHT);
  expectColor(trace(ORIGIN, FORWARD, 16), 0, 0, 0);
  expectColor(trace(ORIGIN, {0, 1, 0}, 16), 0, 0, 0);  // not even the background
  expectColor(trace(ORIGIN, FORWARD, 15), 25, 25, 25);
}

TEST_F(TraceRay, AmbientTermTruncatesEachChannel) {
  addSphere({0, 0, 5}, 1, ORANGE, MATTE_NO_LIGHT);
  expectColor(trace(ORIGIN, FORWARD), 25, 12, 6);  // 25.5, 12.75, 6.375
}

TEST_F(TraceRay, FarSideFromTheLightGetsNoDirectLight) {
  addSphere({0, 0, 5}, 1, ORANGE, {0.8f, 0, 0, 0});
  settings.lights[0].position = {0, 0, 20};  // behind the sphere
  expectColor(trace(ORIGIN, FORWARD), 25, 12, 6);
  settings.lights[0].position = {0, 0, -20};  // behind the eye: full diffuse light
  // 25 + 255 * 0.8 * col, truncated per channel.
  expectColor(trace(ORIGIN, FORWARD), 229, 114, 57);
}

TEST_F(TraceRay, ChannelSumsClampAt255) {
  addSphere({0, 0, 5}, 1, WHITE, {2.0f, 0, 0, 0});
  settings.lights[0].position = {0, 0, -20};
  expectColor(trace(ORIGIN, FORWARD), 255, 255, 255);
}

TEST_F(TraceRay, OnlyReflectiveObjectsSpawnAReflectedRay) {
  // A black mirror facing the eye, and behind the eye a grey ball that the mirror shows.
  Sphere* mirror = addSphere({0, 0, 5}, 1, BLACK, {0, 0.5f, 0, 0});
  addSphere({0, 0, -5}, 1, WHITE, MATTE_NO_LIGHT);
  settings.lights[0].color = {0, 0, 0};
  expectColor(trace(ORIGIN, FORWARD), 12, 12, 12);  // 0.5 * 25
  mirror->specular = 0;
  expectColor(trace(ORIGIN, FORWARD), 0, 0, 0);
}

TEST_F(TraceRay, EqualIndicesRefractUnbentAndTheInsideRayGetsNoLightOrMirror) {
  // An off-centre ray enters a clear ball (index 1, as the air) and must go straight on to
  // hit a small grey target behind it; any bending would miss the target.
  Sphere* glass = addSphere({0, 0, 5}, 1, BLACK, {0, 0, 0.5f, 1.0f});
  addSphere({0.5f, 0, 10}, 0.2f, WHITE, MATTE_NO_LIGHT);
  settings.lights[0].color = {0, 0, 0};
  // Entering: 0.5 * (inside the ball: 0.5 * 25 = 12) = 6.
  expectColor(trace({0.5f, 0, 0}, FORWARD), 6, 6, 6);
  glass->transparency = 0;
  expectColor(trace({0.5f, 0, 0}, FORWARD), 0, 0, 0);
}

TEST_F(TraceRay, RayInsideAnObjectGetsAmbientOnly) {
  addSphere({0, 0, 5}, 1, ORANGE, {0.8f, 0.5f, 0, 0});
  settings.lights[0].position = {0, 0, 20};  // would light the inside of the far wall
  expectColor(trace({0, 0, 5}, FORWARD, 0, /*inside=*/true), 25, 12, 6);
  const IntColor outside = trace({0, 0, 5}, FORWARD, 0, /*inside=*/false);
  EXPECT_GT(outside.r + outside.g + outside.b, 25 + 12 + 6);
}

TEST_F(TraceRay, TexturedSurfaceTakesItsTexelAndAFailedTextureKeepsTheBaseColour) {
  Sphere* ball = addSphere({0, 0, 5}, 1, ORANGE, MATTE_NO_LIGHT);
  ball->textured = true;
  ball->textureIndex = 0;
  ball->poleAxis = {0, 1, 0};
  ball->seamAxis = {0, 0, -1};  // the hit at (0, 0, 4) lies on the seam: u = 0, v = 0.5
  textures.push_back(new Texture{});  // no pixels: as absent
  expectColor(trace(ORIGIN, FORWARD), 25, 12, 6);

  Texture* loaded = textures[0];
  loaded->width = 1;
  loaded->height = 1;
  loaded->pixels = {255, 0, 255};
  expectColor(trace(ORIGIN, FORWARD), 25, 0, 25);
}

// A primitive met at a fixed distance by every ray, for the light test.
class Blocker : public Sphere {
 public:
  Blocker(float distance, float transparency, float chord)
      : Sphere(1, {}, {}, {0, 0, transparency, 1}), distance_(distance), chord_(chord) {}
  float intersect(Vector3, Vector3) const override { return distance_; }
  float chordLength(Vector3, Vector3) const override { return chord_; }

 private:
  float distance_, chord_;
};

struct TransmissionCase {
  const char* name;
  std::vector<Blocker> blockers;  // in list order
  float expected;                 // light 5 away
};

void PrintTo(const TransmissionCase& c, std::ostream* os) { *os << c.name; }

class LightTransmission : public SceneTest,
                          public testing::WithParamInterface<TransmissionCase> {};

TEST_P(LightTransmission, Fraction) {
  for (const Blocker& blocker : GetParam().blockers) objects.push_back(new Blocker(blocker));
  EXPECT_FLOAT_EQ(lightTransmission(ORIGIN, {0, 0, 5}), GetParam().expected);
  // The prepared search, which stops as soon as the answer is settled, agrees.
  const SceneSearch search(objects);
  EXPECT_FLOAT_EQ(search.lightTransmission(ORIGIN, pathToLight(ORIGIN, {0, 0, 5})),
                  GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightTransmission,
    testing::Values(
        TransmissionCase{"nothing_between", {}, 1.0f},
        TransmissionCase{"opaque_before_light", {{2, 0, -1}}, 0.0f},
        TransmissionCase{"opaque_as_far_as_light", {{5, 0, -1}}, 0.0f},
        TransmissionCase{"opaque_beyond_light", {{6, 0, -1}}, 1.0f},
        TransmissionCase{"transparent_before_light_blocks", {{2, 0.5f, 1}}, 0.0f},
        // Once a transparent object beyond the light is nearest, a nearer one cannot replace
        // it; the second pass then weakens the light by the nearer one.
        TransmissionCase{"settled_transparent_then_chord", {{10, 0.5f, 1}, {2, 0.5f, 1}},
                         0.5f * std::exp(-0.2f)},
        TransmissionCase{"settled_transparent_no_chord", {{10, 0.5f, 1}, {2, 0.5f, -1}}, 0.5f}),
    [](const testing::TestParamInfo<TransmissionCase>& info) {
      return std::string(info.param.name);
    });

class Samplers : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // 2 x 2 RGBA texels; red byte = 10 * (x + 1) + 100 * y.
    auto* texture = new Texture{};
    texture->width = 2;
    texture->height = 2;
    texture->format = FORMAT_RGBA;
    texture->pixels = {10, 1, 2, 0, 20, 1, 2, 0, 110, 1, 2, 0, 120, 1, 2, 0};
    textures.push_back(texture);
  }
};

TEST_F(Samplers, ColourTextureWrapsAround) {
  const struct {
    TexCoord uv;
    int red;
  } cases[] = {{{0.0f, 0.0f}, 10},  {{0.75f, 0.0f}, 20}, {{0.0f, 0.75f}, 110},
               {{1.25f, 0.0f}, 10}, {{-0.25f, 0.0f}, 20}, {{0.75f, -0.25f}, 120},
               {{3.6f, 7.9f}, 120}};
  for (const auto& c : cases) {
    const Texel t = sampleTexture(c.uv, 0);
    EXPECT_EQ(t.r, c.red) << "u " << c.uv.u << " v " << c.uv.v;
    EXPECT_EQ(t.g, 1);
    EXPECT_EQ(t.b, 2);
  }
}

TEST_F(Samplers, RgbTexturesHaveThreeBytesATexel) {
  textures[0]->format = 0;
  textures[0]->pixels = {10, 1, 2, 20, 3, 4, 110, 5, 6, 120, 7, 8};
  const Texel t = sampleTexture({0.75f, 0.75f}, 0);
  EXPECT_EQ(t.r, 120);
  EXPECT_EQ(t.b, 8);
}

TEST_F(Samplers, BumpQuadIsHeldAtTheBorder) {
  // s0 = (x+, y-), s1 = (x-, y-), s2 = (x+, y+), s3 = (x-, y+).
  const BumpQuad corner = sampleBumpQuad({0.0f, 0.0f}, 0);
  EXPECT_EQ(corner.s0, 20);
  EXPECT_EQ(corner.s1, 10);
  EXPECT_EQ(corner.s2, 120);
  EXPECT_EQ(corner.s3, 110);
  EXPECT_EQ(corner.width, 2);
  EXPECT_EQ(corner.height, 2);
  // Far outside the map the four texels stay on its border.
  const BumpQuad outside = sampleBumpQuad({40.0f, -40.0f}, 0);
  EXPECT_EQ(outside.s0, 20);
  EXPECT_EQ(outside.s1, 20);
  EXPECT_EQ(outside.s2, 20);
  EXPECT_EQ(outside.s3, 20);
}

}  // namespace
