/*
 * Feeds hand-built TGA byte streams to loadTga through an in-memory stream and checks the Texture
 * record it fills. header() writes only the header fields the tests vary: ID length, image type,
 * little-endian width and height, and depth. operator+ then appends pixel data or packets. Decoded
 * cases must load with the listed sizes, format and pixels, blue and red swapped back. Refused
 * cases must fail while the record keeps the header's sizes, with no pixels and format 0.
 */
#include "lumet/assets/tga_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace raytrace;
using namespace lumet;

namespace {

using Bytes = std::vector<uint8_t>;

// An 18-byte TGA header followed by `id` bytes of image ID.
Bytes header(int type, int width, int height, int depth, const Bytes& id = {}) {
  // Bytes left at zero cover the colour-map fields, the origin and descriptor byte 17; only the
  // fields set below differ between cases.
  Bytes bytes(18, 0);
  // Byte 0 is the ID length and holds one byte, so an ID over 255 bytes would wrap; the tests use
  // at most three.
  bytes[0] = static_cast<uint8_t>(id.size());
  bytes[2] = static_cast<uint8_t>(type);
  // Width and height are 16-bit little-endian: 65535 becomes 0xff, 0xff, and any bits above 16 are
  // lost.
  bytes[12] = static_cast<uint8_t>(width & 0xff);
  bytes[13] = static_cast<uint8_t>(width >> 8);
  bytes[14] = static_cast<uint8_t>(height & 0xff);
  bytes[15] = static_cast<uint8_t>(height >> 8);
  bytes[16] = static_cast<uint8_t>(depth);
  // The image ID sits between the header and the pixel data, so a reader must skip bytes[0] bytes
  // before the first texel.
  for (uint8_t b : id) bytes.push_back(b);
  return bytes;
}

// Takes the left operand by value and returns the extended copy, so one header() result can start
// several buffers.
Bytes operator+(Bytes a, const Bytes& b) {
  for (uint8_t byte : b) a.push_back(byte);
  return a;
}

// Runs loadTga on the bytes through an in-memory file, which loadTga closes.
bool load(Bytes bytes, Texture& record) {
  // The stream reads bytes' own storage; bytes is this function's copy and outlives the loadTga
  // call below.
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
  EXPECT_NE(file, nullptr);
  // Short-circuits so loadTga never gets a null stream; the EXPECT above has already recorded the
  // failure.
  return file != nullptr && loadTga(rayTextureLoader{}, record, file);
}

struct Decoded {
  const char* name;
  Bytes file;
  int width, height, bitsPerPixel, format;
  Bytes pixels;  // as stored in the record: R, G, B(, A), rows in file order
};
// Google Test prints a parameter through PrintTo, so a failure shows the case name instead of its
// bytes.
void PrintTo(const Decoded& c, std::ostream* os) { *os << c.name; }

class TgaDecodes : public ::testing::TestWithParam<Decoded> {};

TEST_P(TgaDecodes, IntoRedGreenBlueRowsInFileOrder) {
  const Decoded& c = GetParam();
  Texture record;
  ASSERT_TRUE(load(c.file, record));
  EXPECT_EQ(record.width, c.width);
  EXPECT_EQ(record.height, c.height);
  EXPECT_EQ(record.bitsPerPixel, c.bitsPerPixel);
  EXPECT_EQ(record.format, c.format);
  EXPECT_EQ(record.pixels, c.pixels);
  EXPECT_TRUE(record.hasPixels());
}

// File texels are B, G, R(, A), so the expected pixels swap the first and third bytes:
// uncompressed24 stores 0, 0, 255 and expects 255, 0, 0. In type 10 data a packet byte with the
// high bit set is a run of (low bits + 1) copies of one texel, so 0x81 repeats 1, 2, 3 twice.
// Otherwise the packet is raw, and 0x01 reads two texels. mixedPackets32 gives 2 raw plus 2 run
// texels, which is exactly the width of 4.
INSTANTIATE_TEST_SUITE_P(
    TgaReader, TgaDecodes,
    ::testing::Values(
        Decoded{"uncompressed24", header(2, 2, 1, 24) + Bytes{0, 0, 255, 0, 255, 0}, 2, 1, 24, 0,
                {255, 0, 0, 0, 255, 0}},
        Decoded{"uncompressed32", header(2, 1, 1, 32) + Bytes{1, 2, 3, 4}, 1, 1, 32, FORMAT_RGBA,
                {3, 2, 1, 4}},
        Decoded{"imageIdSkipped", header(2, 1, 1, 24, {9, 9, 9}) + Bytes{10, 20, 30}, 1, 1, 24, 0,
                {30, 20, 10}},
        Decoded{"rowsInFileOrder", header(2, 1, 2, 24) + Bytes{1, 1, 1, 2, 2, 2}, 1, 2, 24, 0,
                {1, 1, 1, 2, 2, 2}},
        // The header's depth is kept; only its whole-byte count chooses the texel size.
        Decoded{"depth31", header(2, 1, 1, 31) + Bytes{1, 2, 3}, 1, 1, 31, 0, {3, 2, 1}},
        Decoded{"runPacket", header(10, 2, 1, 24) + Bytes{0x81, 1, 2, 3}, 2, 1, 24, 0,
                {3, 2, 1, 3, 2, 1}},
        Decoded{"rawPacket", header(10, 1, 1, 24) + Bytes{0x00, 1, 2, 3}, 1, 1, 24, 0, {3, 2, 1}},
        Decoded{"mixedPackets32",
                header(10, 4, 1, 32) + Bytes{0x01, 1, 2, 3, 4, 5, 6, 7, 8, 0x81, 9, 10, 11, 12},
                4, 1, 32, FORMAT_RGBA,
                {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 11, 10, 9, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused cases expect the header fields to be stored even when the file is then rejected.
struct Refused {
  const char* name;
  Bytes file;
  int width, height, bitsPerPixel;  // what the record keeps from the header
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class TgaRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(TgaRefuses, KeepingTheHeaderSizesAndNoPixels) {
  const Refused& c = GetParam();
  Texture record;
  EXPECT_FALSE(load(c.file, record));
  EXPECT_EQ(record.width, c.width);
  EXPECT_EQ(record.height, c.height);
  EXPECT_EQ(record.bitsPerPixel, c.bitsPerPixel);
  EXPECT_TRUE(record.pixels.empty());
  // Format is set only on success: even the refused 32-bit files must leave it 0.
  EXPECT_EQ(record.format, 0);
  EXPECT_FALSE(record.hasPixels());
}

// runEndsEarly fills 2 of 3 texels before the data ends. runPastTheImage asks for 3 texels (0x82)
// where 2 fit. rawPastTheImage reads 2 texels (0x01) into a 1-texel image.
INSTANTIATE_TEST_SUITE_P(
    TgaReader, TgaRefuses,
    ::testing::Values(
        Refused{"shortHeader", Bytes(10, 0), 0, 0, 0},
        Refused{"colourMapped", header(1, 1, 1, 24) + Bytes{1, 2, 3}, 1, 1, 24},
        Refused{"grey", header(3, 1, 1, 24) + Bytes{1, 2, 3}, 1, 1, 24},
        Refused{"runLengthGrey", header(11, 1, 1, 24) + Bytes{0, 1, 2, 3}, 1, 1, 24},
        Refused{"sixteenBits", header(2, 1, 1, 16) + Bytes{1, 2}, 1, 1, 16},
        Refused{"eightBits", header(2, 1, 1, 8) + Bytes{1}, 1, 1, 8},
        Refused{"zeroWidth", header(2, 0, 1, 24), 0, 1, 24},
        Refused{"zeroHeight", header(2, 1, 0, 24), 1, 0, 24},
        Refused{"truncatedPixels", header(2, 2, 1, 24) + Bytes{1, 2, 3, 4, 5}, 2, 1, 24},
        Refused{"truncatedRun", header(10, 2, 1, 24) + Bytes{0x81, 1, 2}, 2, 1, 24},
        Refused{"runEndsEarly", header(10, 3, 1, 24) + Bytes{0x81, 1, 2, 3}, 3, 1, 24},
        Refused{"runPastTheImage", header(10, 2, 1, 24) + Bytes{0x82, 1, 2, 3}, 2, 1, 24},
        Refused{"rawPastTheImage",
                header(10, 1, 1, 24) + Bytes{0x01, 1, 2, 3, 4, 5, 6}, 1, 1, 24},
        // 65535 x 65535 x 4 bytes would overflow 32 bits; the few bytes of data cannot hold
        // the image anyway, so nothing is allocated.
        Refused{"hugeUncompressed", header(2, 65535, 65535, 32) + Bytes{1, 2, 3, 4}, 65535, 65535,
                32},
        Refused{"hugeRunLength", header(10, 65535, 65535, 32) + Bytes{0xff, 1, 2, 3, 4}, 65535,
                65535, 32}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
