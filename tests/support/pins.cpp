/*
 * Checks a renderer's picture file against a pinned digest and, when it differs, explains the
 * difference by comparing pixels with a PNG reference. expectPinned hashes the file with fnv1a64,
 * decodes the reference through readPng and re-encodes it with bmpFileOf, so the reference's
 * digest can be compared with the pin as well. On a mismatch the file is written to the temporary
 * folder, read back with readBmp and compared pixel by pixel by describePixelDifferences, whose
 * text goes into the test failure.
 */
#include "pins.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include <gtest/gtest.h>

#include "raytrace/render.h"

namespace fs = std::filesystem;

namespace testsupport {

using raytrace::setRenderThreadCount;

namespace {

// The FNV-1a 64-bit starting value and multiplier; fnv1a64 of an empty vector returns the offset
// basis unchanged.
constexpr uint64_t FNV_OFFSET_BASIS = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

// Offset of the first pixel byte in every file bmpFileOf writes, and the size readBmp requires on
// top of the pixels.
constexpr size_t BMP_HEADER_BYTES = 54;  // 14 bytes file header, 40 bytes information header

// Always 16 hex digits after "0x", zero-padded, so digests line up in messages; the hex flag stays
// in this local stream.
std::string hex(uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << std::setw(16) << std::setfill('0') << value;
  return text.str();
}

// Writes value little-endian, lowest byte first; the caller must already have room for offset + 4
// bytes.
void putU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string rgbText(const std::array<int, 3>& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
         ")";
}

// Keeps a file that differs from its pin where a developer can look at it (and re-pin it, if
// the change was meant), named after the reference.
fs::path keepForALook(const std::vector<uint8_t>& fileBytes, const PinnedPicture& pin) {
  // One file per reference stem: a reference "ray.png" is kept as "unpinned-ray.bmp", replacing a
  // file left by an earlier failing run.
  const fs::path kept = fs::temp_directory_path() / ("unpinned-" + pin.reference.stem().string() + ".bmp");
  writeFile(kept, fileBytes);
  return kept;
}

}  // namespace

uint64_t fnv1a64(const std::vector<uint8_t>& bytes) {
  uint64_t digest = FNV_OFFSET_BASIS;
  // Each byte is XORed in before the multiply, which wraps modulo 2^64 because the type is
  // unsigned.
  for (uint8_t byte : bytes) digest = (digest ^ byte) * FNV_PRIME;
  return digest;
}

void useRenderThreads(int count) { setRenderThreadCount(count); }

BmpImage readPng(const fs::path& file) {
  BmpImage image;
  GError* error = nullptr;
  // On failure gdk-pixbuf returns null and may set error, which must then be freed.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file.c_str(), &error);
  if (pixbuf == nullptr) {
    ADD_FAILURE() << "cannot read " << file << ": " << (error ? error->message : "no reason given");
    if (error) g_error_free(error);
    // The image returned here is 0 x 0 with no bytes, so its re-encoded digest will not match a
    // pin and expectPinned reports the reference as not holding.
    return image;
  }
  image.width = gdk_pixbuf_get_width(pixbuf);
  image.height = gdk_pixbuf_get_height(pixbuf);
  // Three channels for RGB, four when the PNG has alpha; only the first three are read, so alpha
  // is dropped.
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  // Rows may be padded, so each row is found by the stride rather than by width times channels.
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  image.bgr.resize(static_cast<size_t>(image.width) * image.height * 3);
  // The PNG's rows run from the top, the renderers' from the bottom.
  for (int y = 0; y < image.height; ++y) {
    // Output row y takes input row height - 1 - y: with height 30, row 0 comes from the PNG's row
    // 29.
    const guchar* row = pixels + static_cast<size_t>(image.height - 1 - y) * stride;
    for (int x = 0; x < image.width; ++x) {
      uint8_t* out = &image.bgr[(static_cast<size_t>(y) * image.width + x) * 3];
      const guchar* in = row + static_cast<size_t>(x) * channels;
      // Swaps red and blue into the B, G, R order BmpImage stores.
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  // Releases the pixbuf; pixels points into it and is not used past here.
  g_object_unref(pixbuf);
  return image;
}

std::vector<uint8_t> bmpFileOf(const BmpImage& image) {
  // A 24-bit BMP without compression, palette or row padding, as the renderers write it.
  std::vector<uint8_t> file(BMP_HEADER_BYTES + image.bgr.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  // Header fields stay zero unless set here; a 40 x 30 image gives 54 + 3600 = 3654 bytes.
  putU32(file, 2, static_cast<uint32_t>(BMP_HEADER_BYTES + image.bgr.size()));  // file size
  putU32(file, 10, BMP_HEADER_BYTES);                                           // pixel offset
  putU32(file, 14, 40);                                    // information header size
  putU32(file, 18, static_cast<uint32_t>(image.width));
  putU32(file, 22, static_cast<uint32_t>(image.height));
  // Low bytes of 16-bit fields; their high bytes remain zero from the vector's initialisation.
  file[26] = 1;   // colour planes
  file[28] = 24;  // bits per pixel
  std::copy(image.bgr.begin(), image.bgr.end(), file.begin() + BMP_HEADER_BYTES);
  return file;
}

std::string describePixelDifferences(const BmpImage& expected, const BmpImage& actual,
                                     size_t listed) {
  // Different sizes are reported alone, since pixel coordinates would not correspond.
  if (expected.width != actual.width || expected.height != actual.height) {
    return "the picture is " + std::to_string(actual.width) + " x " +
           std::to_string(actual.height) + " pixels, the pinned one " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  size_t differing = 0;
  int lowestRow = -1, highestRow = -1, largestStep = 0;
  std::ostringstream first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const auto want = expected.rgb(x, y), got = actual.rgb(x, y);
      if (want == got) continue;
      // Counts every differing pixel but lists only the first listed ones, from the bottom row and
      // the left; the post-increment means listed = 1 lists exactly one.
      if (differing++ < listed) {
        first << "\n  (" << x << ", " << y << ") pinned " << rgbText(want) << ", now " << rgbText(got);
      }
      // Rows are scanned upwards, so the first difference fixes the lowest row and each later one
      // the highest.
      if (lowestRow < 0) lowestRow = y;
      highestRow = y;
      // Largest absolute difference in any single channel over all differing pixels; red 21 to 25
      // gives 4.
      for (int c = 0; c < 3; ++c) largestStep = std::max(largestStep, std::abs(want[c] - got[c]));
    }
  }
  // Same-sized pictures with identical pixels give an empty string, which expectPinned reads as a
  // header-only difference.
  if (differing == 0) return "";
  std::ostringstream text;
  text << differing << " of " << static_cast<size_t>(actual.width) * actual.height
       << " pixels differ, in rows " << lowestRow << " to " << highestRow
       << " (rows count from the bottom), by up to " << largestStep
       << " in a channel; the first (x, y) (red, green, blue):" << first.str();
  return text.str();
}

void expectPinned(const std::vector<uint8_t>& fileBytes, const PinnedPicture& pin) {
  const uint64_t digest = fnv1a64(fileBytes);
  const BmpImage reference = readPng(pin.reference);
  // The reference must hold the pinned picture itself, or its report would mislead.
  const bool referenceHolds = fnv1a64(bmpFileOf(reference)) == pin.digest;
  EXPECT_TRUE(referenceHolds) << pin.reference << " does not hold the pixels of the pinned "
                              << pin.what;
  if (digest == pin.digest) return;

  const fs::path kept = keepForALook(fileBytes, pin);
  std::string pixels = "No reference to compare the pixels with.";
  if (referenceHolds) {
    // Reads back the kept copy, so a malformed file also fails through readBmp's header checks.
    pixels = describePixelDifferences(reference, readBmp(kept));
    if (pixels.empty()) pixels = "The pixels are the same; the file's header differs.";
  }
  ADD_FAILURE() << pin.what << " is no longer the pinned picture: digest " << hex(digest)
                << ", pinned " << hex(pin.digest) << ".\n"
                << pixels << "\nThe file is kept as " << kept.string();
}

}  // namespace testsupport
