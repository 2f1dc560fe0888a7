#include "lumet/assets/picture_decoder.h"

#include <gtest/gtest.h>

#include "lumet/assets/metafile_header.h"
#include "quadrant_pictures.h"
#include "support.h"

using namespace lumet;

namespace {

using lumet::DecodedPicture;
using testpictures::Rgb;

constexpr int SIDE = 64;  // pixels a side of the quadrant pictures

Rgb pixel(const DecodedPicture& picture, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * picture.width + x) * 4;
  return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

// Every channel within tolerance of the expected colour.
::testing::AssertionResult near(const Rgb& actual, const Rgb& expected, int tolerance) {
  for (int c = 0; c < 3; ++c) {
    if (std::abs(actual[c] - expected[c]) > tolerance) {
      return ::testing::AssertionFailure() << "(" << actual[0] << ", " << actual[1] << ", "
                                           << actual[2] << ") is not near (" << expected[0]
                                           << ", " << expected[1] << ", " << expected[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// The quadrants' middles, rows from the top as decoders deliver them.
void expectQuadrants(const DecodedPicture& picture, int tolerance) {
  ASSERT_EQ(picture.outcome, DecodedPicture::Outcome::Decoded);
  ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(picture.width) * picture.height * 4);
  const int q = picture.width / 4, r = picture.height / 4;
  EXPECT_TRUE(near(pixel(picture, q, r), testpictures::QUADRANT_RED, tolerance));
  EXPECT_TRUE(near(pixel(picture, 3 * q, r), testpictures::QUADRANT_GREEN, tolerance));
  EXPECT_TRUE(near(pixel(picture, q, 3 * r), testpictures::QUADRANT_BLUE, tolerance));
  EXPECT_TRUE(near(pixel(picture, 3 * q, 3 * r), testpictures::QUADRANT_YELLOW, tolerance));
}

struct FormatCase {
  const char* extension;
  lumet::PictureFormat format;
  int tolerance;  // JPEG is lossy; every other format keeps the colours exactly
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.extension; }

class EveryFormat : public ::testing::TestWithParam<FormatCase> {
 protected:
  testsupport::TempDir dir;
};

TEST_P(EveryFormat, DecodesTheQuadrantsUprightInTheirColours) {
  const FormatCase& c = GetParam();
  const auto file = dir / (std::string("quads.") + c.extension);
  ASSERT_TRUE(testpictures::writeQuadrantPicture(file, SIDE));
  const std::vector<uint8_t> bytes = testsupport::readFile(file);
  EXPECT_EQ(lumet::sniffPictureFormat(bytes), c.format);
  const DecodedPicture picture = lumet::decodePicture(bytes);
  // Metafiles too: 64 pixels at 96 dots an inch is their physical size.
  EXPECT_EQ(picture.width, SIDE);
  EXPECT_EQ(picture.height, SIDE);
  expectQuadrants(picture, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    PictureDecoder, EveryFormat,
    ::testing::Values(FormatCase{"png", lumet::PictureFormat::Png, 0},
                      FormatCase{"jpg", lumet::PictureFormat::Jpeg, 40},
                      FormatCase{"gif", lumet::PictureFormat::Gif, 0},
                      FormatCase{"bmp", lumet::PictureFormat::Bmp, 0},
                      FormatCase{"ico", lumet::PictureFormat::Ico, 0},
                      FormatCase{"wmf", lumet::PictureFormat::Wmf, 0},
                      FormatCase{"emf", lumet::PictureFormat::Emf, 0}),
    [](const auto& info) { return std::string(info.param.extension); });

TEST(PictureDecoder, AnIconGivesItsLargestImage) {
  testsupport::TempDir dir;
  ASSERT_TRUE(testpictures::writeQuadrantPicture(dir / "big.png", 48));
  ASSERT_TRUE(testpictures::imageMagick({"-size", "16x16", "xc:white", (dir / "small.png").string()}));
  ASSERT_TRUE(testpictures::imageMagick(
      {(dir / "small.png").string(), (dir / "big.png").string(), (dir / "both.ico").string()}));
  const DecodedPicture picture = lumet::decodePicture(testsupport::readFile(dir / "both.ico"));
  EXPECT_EQ(picture.width, 48);
  expectQuadrants(picture, 0);
}

// A metafile's size in its header, scaled to 96 dots an inch: a placeable WMF's bounding box
// in its own units per inch, an EMF's frame in hundredths of a millimetre.
TEST(MetafileHeader, SizesAt96DotsAnInch) {
  const lumet::MetafileSize wmf = lumet::wmfSize(testpictures::quadrantWmf(300));
  EXPECT_TRUE(wmf.valid);
  EXPECT_EQ(wmf.width, 300);
  EXPECT_EQ(wmf.height, 300);
  const lumet::MetafileSize emf = lumet::emfSize(testpictures::quadrantEmf(300));
  EXPECT_TRUE(emf.valid);
  EXPECT_EQ(emf.width, 300);
  EXPECT_EQ(emf.height, 300);
}

void put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, static_cast<int>(v & 0xFFFF));
  put16(b, at + 2, static_cast<int>(v >> 16));
}
// The 54-byte header of a 24-bit BMP of width by height pixels, without its pixels.
std::vector<uint8_t> bmpHeader(int width, int height) {
  std::vector<uint8_t> bmp(54, 0);
  bmp[0] = 'B', bmp[1] = 'M';
  put32(bmp, 2, 54);   // file size
  put32(bmp, 10, 54);  // pixel data offset
  put32(bmp, 14, 40);  // info header size
  put32(bmp, 18, static_cast<uint32_t>(width));
  put32(bmp, 22, static_cast<uint32_t>(height));
  put16(bmp, 26, 1);   // planes
  put16(bmp, 28, 24);  // bits per pixel
  return bmp;
}

// A WMF's placeable header carries a checksum of its first ten words.
void fixChecksum(std::vector<uint8_t>& wmf) {
  uint16_t sum = 0;
  for (size_t at = 0; at < 20; at += 2) sum ^= static_cast<uint16_t>(wmf[at] | wmf[at + 1] << 8);
  put16(wmf, 20, sum);
}

// Damaged or hostile input the decoders never see, or see only as far as their header.
struct BadPicture {
  const char* name;
  std::function<std::vector<uint8_t>()> make;
  DecodedPicture::Outcome outcome;
  int width, height;  // the size a too-large picture claims
};
void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.name; }

class RefusedPicture : public ::testing::TestWithParam<BadPicture> {};

TEST_P(RefusedPicture, IsRefusedBeforeDecoding) {
  const BadPicture& c = GetParam();
  const DecodedPicture picture = lumet::decodePicture(c.make());
  EXPECT_EQ(picture.outcome, c.outcome);
  EXPECT_TRUE(picture.rgba.empty());
  if (c.outcome == DecodedPicture::Outcome::TooLarge) {
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
  }
}

const auto TOO_LARGE = DecodedPicture::Outcome::TooLarge;
const auto UNDECODABLE = DecodedPicture::Outcome::Undecodable;

INSTANTIATE_TEST_SUITE_P(
    PictureDecoder, RefusedPicture,
    ::testing::Values(
        BadPicture{"wmfOver4096PixelsWide", [] { return testpictures::quadrantWmf(4097); },
                   TOO_LARGE, 4097, 4097},
        BadPicture{"emfOver4096PixelsWide", [] { return testpictures::quadrantEmf(5000); },
                   TOO_LARGE, 5000, 5000},
        BadPicture{"bmpClaiming5000By5000", [] { return bmpHeader(5000, 5000); }, TOO_LARGE,
                   5000, 5000},
        BadPicture{"bmpClaiming4097By1", [] { return bmpHeader(4097, 1); }, TOO_LARGE, 4097, 1},
        // Lengths and offsets the BMP and ICO loaders allocate for before reading pixels.
        BadPicture{"bmpInfoHeaderPastTheFile",
                   [] {
                     auto bmp = bmpHeader(4, 4);
                     put32(bmp, 14, 0x48002000);  // 1.2 GB of info header
                     return bmp;
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"icoImagePastTheFile",
                   [] {
                     // One directory entry whose image starts 2 GB into a 22-byte file.
                     std::vector<uint8_t> ico(22, 0);
                     ico[2] = 1, ico[4] = 1;
                     put32(ico, 6 + 8, 40);
                     put32(ico, 6 + 12, 0x80000000);
                     return ico;
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"wmfWithoutItsPlaceableHeader",
                   [] {
                     auto wmf = testpictures::quadrantWmf(SIDE);
                     return std::vector<uint8_t>(wmf.begin() + 22, wmf.end());
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"wmfWithAWrongChecksum",
                   [] {
                     auto wmf = testpictures::quadrantWmf(SIDE);
                     wmf[20] ^= 1;
                     return wmf;
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"wmfRecordLongerThanTheFile",
                   [] {
                     auto wmf = testpictures::quadrantWmf(SIDE);
                     put32(wmf, 22 + 18, 0x00100000);  // the first record's length in words
                     fixChecksum(wmf);
                     return wmf;
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"wmfCutBeforeItsEnd",
                   [] {
                     auto wmf = testpictures::quadrantWmf(SIDE);
                     wmf.resize(wmf.size() - 6);  // without the end record
                     return wmf;
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"emfLongerThanTheFile",
                   [] {
                     auto emf = testpictures::quadrantEmf(SIDE);
                     put32(emf, 48, static_cast<uint32_t>(emf.size() + 4));
                     return emf;
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"emfRecordPastTheEnd",
                   [] {
                     auto emf = testpictures::quadrantEmf(SIDE);
                     put32(emf, 88 + 4, 0x7FFFFFF0);  // the first record after the header
                     return emf;
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"emfEmptyFrame",
                   [] {
                     auto emf = testpictures::quadrantEmf(SIDE);
                     put32(emf, 32, 0);  // frame right = left
                     return emf;
                   },
                   UNDECODABLE, 0, 0},
        // Formats the platform loader never read for textures stay out, and with them their
        // decoders' faults: TGA has its own reader, SVG would fetch what it names.
        BadPicture{"svg",
                   [] {
                     const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
                     return std::vector<uint8_t>(svg.begin(), svg.end());
                   },
                   UNDECODABLE, 0, 0},
        BadPicture{"tiff", [] { return std::vector<uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0}; },
                   UNDECODABLE, 0, 0},
        BadPicture{"empty", [] { return std::vector<uint8_t>{}; }, UNDECODABLE, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
