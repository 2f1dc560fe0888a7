// The pin machinery itself: the digest and the report of differences. (That a PNG reference
// reads back exactly is checked by every pin, which compares its digest with the pinned one.)

#include "pins.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BmpImage;

TEST(PinDigest, IsFnv1a64) {
  // Published FNV-1a test vectors.
  EXPECT_EQ(testsupport::fnv1a64({}), 0xcbf29ce484222325ull);
  EXPECT_EQ(testsupport::fnv1a64({'a'}), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(testsupport::fnv1a64({'f', 'o', 'o', 'b', 'a', 'r'}), 0x85944171f73967e8ull);
}

// A 3 x 2 picture whose pixel (x, y) is (10x + y, 0, 1), bottom row first.
BmpImage smallPicture() {
  BmpImage image;
  image.width = 3;
  image.height = 2;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) image.bgr.insert(image.bgr.end(), {1, 0, uint8_t(10 * x + y)});
  }
  return image;
}

TEST(PinReport, CountsAndListsTheDifferingPixelsFromTheBottomLeft) {
  const BmpImage pinned = smallPicture();
  EXPECT_EQ(testsupport::describePixelDifferences(pinned, pinned), "");

  BmpImage changed = pinned;
  changed.bgr[(1 * 3 + 2) * 3 + 2] += 4;  // (2, 1): red 21 to 25
  changed.bgr[(0 * 3 + 1) * 3 + 0] = 0;   // (1, 0): blue 1 to 0
  EXPECT_EQ(testsupport::describePixelDifferences(pinned, changed, 1),
            "2 of 6 pixels differ, in rows 0 to 1 (rows count from the bottom), by up to 4 in a "
            "channel; the first (x, y) (red, green, blue):\n  (1, 0) pinned (10, 0, 1), now (10, 0, 0)");

  BmpImage wider = pinned;
  wider.width = 2;
  EXPECT_EQ(testsupport::describePixelDifferences(pinned, wider),
            "the picture is 2 x 2 pixels, the pinned one 3 x 2");
}

}  // namespace
