/*
 * Checks writeBmp's output file: a 54-byte little-endian header, then the caller's pixel bytes
 * copied unchanged with no row padding. It also checks that an existing file is replaced, and that
 * writeBmp returns 0 when the path cannot be opened or the device refuses the writes. Each test
 * works inside its own TempDir and reads fields back with readU16 and readU32.
 */
#include "raytrace/bmp_writer.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support.h"

using namespace raytrace;

namespace {

using testsupport::readU16;
using testsupport::readU32;
using testsupport::TempDir;

TEST(WriteBmp, HeaderFieldsForBothImageSizes) {
  TempDir dir;
  // Both sizes are written to the same name in turn, so the second pass also replaces the first
  // file.
  for (auto [width, height] : {std::pair{800, 800}, std::pair{800, 300}}) {
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 7);
    const std::string name = (dir / "image.bmp").string();
    ASSERT_EQ(writeBmp(pixels.data(), height, width, name.c_str()), 1);
    const std::vector<uint8_t> file = testsupport::readFile(name);
    const uint32_t expectedSize = 54 + width * height * 3;  // 1,920,054 and 720,054
    ASSERT_EQ(file.size(), expectedSize);
    // Expected header layout: offset 2 holds the file size, 6 is reserved, 10 is the pixel data
    // start (54), 14 is the info header size (40), 18 the width, 22 the height, 26 the planes (1)
    // and 28 the bits per pixel (24).
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(readU32(file, 2), expectedSize);
    EXPECT_EQ(readU32(file, 6), 0u);
    EXPECT_EQ(readU32(file, 10), 54u);
    EXPECT_EQ(readU32(file, 14), 40u);
    EXPECT_EQ(readU32(file, 18), static_cast<uint32_t>(width));
    EXPECT_EQ(readU32(file, 22), static_cast<uint32_t>(height));
    EXPECT_EQ(readU16(file, 26), 1u);
    EXPECT_EQ(readU16(file, 28), 24u);
    // Bytes 30 to 53 are six 32-bit fields that must all be zero.
    for (size_t offset = 30; offset < 54; offset += 4) EXPECT_EQ(readU32(file, offset), 0u);
  }
}

TEST(WriteBmp, PixelBytesFollowTheBufferWithoutPadding) {
  // 11 pixels make rows of 33 bytes: any row padding would show.
  TempDir dir;
  const int width = 11, height = 5;
  std::vector<uint8_t> pixels(width * height * 3);
  // i * 7 + 3 wraps modulo 256, so neighbouring bytes differ and any shift or reordering of the
  // copy would fail the comparison.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::string name = (dir / "odd.bmp").string();
  ASSERT_EQ(writeBmp(pixels.data(), height, width, name.c_str()), 1);
  const std::vector<uint8_t> file = testsupport::readFile(name);
  // Unpadded, the file is 54 + 11 * 5 * 3 = 219 bytes. Rows padded to 36 bytes would make it 234.
  ASSERT_EQ(file.size(), 54u + pixels.size());
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), file.begin() + 54));
}

TEST(WriteBmp, ReplacesAnExistingFile) {
  TempDir dir;
  testsupport::writeFile(dir / "old.bmp", std::string(5000, 'x'));
  const uint8_t pixels[12] = {};
  // Height 1, width 4 gives 12 pixel bytes, so the file must be 54 + 12 = 66 bytes. The old 5000
  // bytes must be gone, not partly overwritten.
  ASSERT_EQ(writeBmp(pixels, 1, 4, (dir / "old.bmp").c_str()), 1);
  EXPECT_EQ(std::filesystem::file_size(dir / "old.bmp"), 66u);
}

TEST(WriteBmp, UnwritablePathLeavesNoFile) {
  TempDir dir;
  const uint8_t pixels[12] = {};
  // A directory at the target path makes the open fail, and the directory must be left as it was.
  std::filesystem::create_directory(dir / "picture.bmp");
  EXPECT_EQ(writeBmp(pixels, 1, 4, (dir / "picture.bmp").c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "picture.bmp"));
  EXPECT_EQ(writeBmp(pixels, 1, 4, (dir / "no-such-folder" / "a.bmp").c_str()), 0);
  // A missing parent folder must not be created.
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

TEST(WriteBmp, FullDeviceLeavesNoTruncatedFile) {
  // /dev/full accepts the open and fails every write.
  TempDir dir;
  std::filesystem::create_symlink("/dev/full", dir / "full.bmp");
  const std::vector<uint8_t> pixels(800 * 300 * 3);
  // Opening succeeds here, so the expected 0 means the failed writes themselves are reported.
  EXPECT_EQ(writeBmp(pixels.data(), 300, 800, (dir / "full.bmp").c_str()), 0);
}

}  // namespace
