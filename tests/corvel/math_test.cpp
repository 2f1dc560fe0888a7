// The vector and matrix toolkit, checked against hand-derived values and double-precision
// references.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "corvel/matrix3.h"

namespace corvel {

namespace {

constexpr float TOLERANCE = 1e-6f;  // a few float roundings of unit-sized numbers

// Stored row by row, m[3 * row + col], the layout the product reference below indexes with. Column
// 0, (0, 1, 0), is where x goes.
const Matrix3 ROTATE_Z_90 = {{0, -1, 0, 1, 0, 0, 0, 0, 1}};  // x axis onto y axis
const Matrix3 ROTATE_X_90 = {{1, 0, 0, 0, 0, -1, 0, 1, 0}};  // y axis onto z axis

// All nine entries are drawn from [-2, 2). The shared generator makes each trial's matrices fixed
// by the test's seed.
Matrix3 randomMatrix(std::mt19937& rng) {
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  Matrix3 m;
  for (float& e : m.m) e = value(rng);
  return m;
}

// With tolerance 0 this demands exact equality, which the hand products can meet because every
// entry and partial sum is 0 or ±1.
void expectMatrixNear(const Matrix3& expected, const Matrix3& actual, float tolerance) {
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(expected.m[i], actual.m[i], tolerance) << "element " << i;
}

// R^T R in double: the identity exactly when the columns are orthonormal.
void expectOrthonormal(const Matrix3& r, double tolerance) {
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      double sum = 0.0;
      // r.m[3 * k + a] is row k, column a, so the sum is the dot product of columns a and b.
      for (int k = 0; k < 3; ++k) sum += double(r.m[3 * k + a]) * r.m[3 * k + b];
      EXPECT_NEAR(a == b ? 1.0 : 0.0, sum, tolerance) << "columns " << a << ", " << b;
    }
  }
}

// Cofactor expansion along the first row, done in double. A rotation gives +1 and a reflection
// gives -1.
double determinant(const Matrix3& r) {
  const auto& m = r.m;
  return double(m[0]) * (double(m[4]) * m[8] - double(m[5]) * m[7]) -
         double(m[1]) * (double(m[3]) * m[8] - double(m[5]) * m[6]) +
         double(m[2]) * (double(m[3]) * m[7] - double(m[4]) * m[6]);
}

struct NormalizeCase {
  Vector3 input;
  float length;     // expected result
  Vector3 output;   // expected vector afterwards
};

class NormalizeVectorTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeVectorTest, ReturnsFormerLengthAndLeavesUnitVector) {
  Vector3 v = GetParam().input;
  // normalizeVector works in place and returns the length the vector had before.
  EXPECT_FLOAT_EQ(GetParam().length, normalizeVector(v));
  EXPECT_NEAR(GetParam().output.x, v.x, TOLERANCE);
  EXPECT_NEAR(GetParam().output.y, v.y, TOLERANCE);
  EXPECT_NEAR(GetParam().output.z, v.z, TOLERANCE);
}

// For (1, 1, 1) the length is √3 and each component becomes 1/√3 ≈ 0.57735027. The zero case shows
// a zero length leaves the vector untouched.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeVectorTest,
                         ::testing::Values(NormalizeCase{{0, 0, 0}, 0.0f, {0, 0, 0}},  // zero stays zero, no NaN
                                           NormalizeCase{{3, 0, 4}, 5.0f, {0.6f, 0, 0.8f}},
                                           NormalizeCase{{0, -2, 0}, 2.0f, {0, -1, 0}},
                                           NormalizeCase{{1, 1, 1}, std::sqrt(3.0f), {0.57735027f, 0.57735027f, 0.57735027f}}));

TEST(MatrixProduct, IsNotCommutativeAndMatchesHandProducts) {
  // Rz·Rx and Rx·Rz worked out by hand, row by row.
  expectMatrixNear({{0, 0, 1, 1, 0, 0, 0, 1, 0}}, multiply(ROTATE_Z_90, ROTATE_X_90), 0.0f);
  // Row 0 of Rx is (1, 0, 0), so row 0 of Rx·Rz copies row 0 of Rz, (0, -1, 0). The two orders
  // differ, so multiply's argument order matters.
  expectMatrixNear({{0, -1, 0, 0, 0, -1, 1, 0, 0}}, multiply(ROTATE_X_90, ROTATE_Z_90), 0.0f);
}

TEST(MatrixProduct, AgreesWithDoubleReferenceAndIdentityIsExact) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 20; ++trial) {
    const Matrix3 a = randomMatrix(rng), b = randomMatrix(rng);
    const Matrix3 product = multiply(a, b);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        double sum = 0.0;
        // Row i of a times column j of b, summed in double. Sums reach 12 in size, so 1e-5 covers
        // the float roundings.
        for (int k = 0; k < 3; ++k) sum += double(a.m[3 * i + k]) * b.m[3 * k + j];
        EXPECT_NEAR(sum, product.m[3 * i + j], 1e-5);
      }
    }
    const Matrix3 same = multiply(a, identityMatrix());
    // Each entry is x·1 + y·0 + z·0, which is exact in float, so no tolerance is needed.
    EXPECT_EQ(a.m, same.m);
  }
}

TEST(TransformVector, RotatesColumnVectorsFromTheLeft) {
  // A quarter turn about z takes x to y and y to -x; the transpose turns back.
  const Vector3 x = transformVector(ROTATE_Z_90, {1, 0, 0});
  // A column vector multiplied from the left: the image of x is column 0 of the matrix.
  EXPECT_TRUE(x == (Vector3{0, 1, 0}));
  const Vector3 y = transformVector(ROTATE_Z_90, {0, 1, 0});
  EXPECT_TRUE(y == (Vector3{-1, 0, 0}));
  // For a rotation the transpose is the inverse, so y goes back to x.
  const Vector3 back = transformVector(transpose(ROTATE_Z_90), {0, 1, 0});
  EXPECT_TRUE(back == (Vector3{1, 0, 0}));
}

TEST(SkewMatrix, TimesVectorIsScaledCrossProduct) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> value(-3.0f, 3.0f);
  for (int trial = 0; trial < 20; ++trial) {
    const Vector3 w{value(rng), value(rng), value(rng)}, v{value(rng), value(rng), value(rng)};
    const float s = value(rng);
    const Vector3 product = transformVector(skewMatrix(w, s), v);
    // The cross product written out in double.
    const double cx = double(w.y) * v.z - double(w.z) * v.y;
    const double cy = double(w.z) * v.x - double(w.x) * v.z;
    const double cz = double(w.x) * v.y - double(w.y) * v.x;
    // skewMatrix(w, s) · v must equal s·(w × v). The 1e-4 tolerance allows for products of values
    // up to 3.
    EXPECT_NEAR(s * cx, product.x, 1e-4);
    EXPECT_NEAR(s * cy, product.y, 1e-4);
    EXPECT_NEAR(s * cz, product.z, 1e-4);
  }
  // A zero scale must give exact zeros, not small leftovers.
  for (float e : skewMatrix({1, 2, 3}, 0.0f).m) EXPECT_EQ(0.0f, e);
}

TEST(Reorthonormalize, LeavesExactRotationAlone) {
  Matrix3 r = multiply(ROTATE_Z_90, ROTATE_X_90);
  const Matrix3 before = r;
  EXPECT_TRUE(reorthonormalize(r));
  // An exact rotation may still be renormalised, but only within float rounding of itself.
  expectMatrixNear(before, r, TOLERANCE);
}

TEST(Reorthonormalize, RepairsDriftedRotationKeepingFirstColumnDirection) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> small(-0.05f, 0.05f);
  for (int trial = 0; trial < 20; ++trial) {
    Matrix3 r = identityMatrix();
    const Matrix3 skew = skewMatrix({small(rng), small(rng), small(rng)}, 1.0f);
    // The identity plus a small skew is a first-order rotation. The extra noise of up to ±0.005
    // per entry breaks its orthonormality.
    for (int i = 0; i < 9; ++i) r.m[i] += skew.m[i] + small(rng) * 0.1f;
    const Matrix3 drifted = r;
    ASSERT_TRUE(reorthonormalize(r));
    expectOrthonormal(r, 1e-6);
    EXPECT_NEAR(1.0, determinant(r), 1e-6) << "must be a proper rotation, not a reflection";
    const double length = std::sqrt(double(drifted.m[0]) * drifted.m[0] + double(drifted.m[3]) * drifted.m[3] +
                                    double(drifted.m[6]) * drifted.m[6]);
    // The repaired first column is the drifted first column divided by its length, so the repair
    // starts from column 0.
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(drifted.m[3 * row] / length, r.m[3 * row], 1e-6);
  }
}

TEST(Reorthonormalize, RefusesDegenerateMatricesWithoutProducingNaN) {
  const Matrix3 cases[] = {
      {{0, 0, 0, 0, 1, 0, 0, 0, 1}},  // zero first column
      {{1, 2, 0, 0, 0, 0, 0, 0, 1}},  // second column parallel to the first
      Matrix3{},                      // all zero
  };
  // r is a copy, so each case starts from its listed values. A refusal must leave those values
  // bit-for-bit unchanged.
  for (Matrix3 r : cases) {
    const Matrix3 before = r;
    EXPECT_FALSE(reorthonormalize(r));
    EXPECT_EQ(before.m, r.m);
  }
}

TEST(ToGlMatrix, IsColumnMajorWithZeroTranslation) {
  const auto identity = toGlMatrix(identityMatrix());
  const std::array<float, 16> expectedIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(expectedIdentity, identity);

  // Applying the 4x4 column-major matrix to (v, 1) as OpenGL does must rotate as transformVector.
  const Matrix3 r = multiply(ROTATE_Z_90, ROTATE_X_90);
  const auto gl = toGlMatrix(r);
  const Vector3 v{0.3f, -1.2f, 2.5f};
  const float in[4] = {v.x, v.y, v.z, 1.0f};
  float out[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row) {
    // The 4×4 element (row, col) sits at gl[4 * col + row], the column-major order.
    for (int col = 0; col < 4; ++col) out[row] += gl[4 * col + row] * in[col];
  }
  const Vector3 expected = transformVector(r, v);
  EXPECT_FLOAT_EQ(expected.x, out[0]);
  EXPECT_FLOAT_EQ(expected.y, out[1]);
  EXPECT_FLOAT_EQ(expected.z, out[2]);
  // w stays 1 because the bottom row is (0, 0, 0, 1) and the translation is zero.
  EXPECT_FLOAT_EQ(1.0f, out[3]);
}

}  // namespace

}  // namespace corvel
