#pragma once

// Pictures pinned to the pixel: a renderer's file is checked against a digest taken from a
// known-good run, and against a reference picture (a PNG beside the test) that tells, when the
// digest differs, how many pixels differ and which.
//
// Re-pinning, for a change meant to alter pixels: the failing test keeps the new file and
// prints its digest; write it over the reference with
//   convert KEPT.bmp -define png:compression-level=9 REFERENCE.png
// and put the printed digest in the pin.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support.h"

namespace testsupport {

// FNV-1a, 64 bits: a digest of the bytes that any change of a byte alters.
uint64_t fnv1a64(const std::vector<uint8_t>& bytes);

// A picture file as a known-good run wrote it.
struct PinnedPicture {
  const char* what;                 // for messages, e.g. "ray's picture.bmp"
  uint64_t digest;                  // fnv1a64 of the whole file
  std::filesystem::path reference;  // PNG holding the same pixels
};

// The thread counts at which the pins are checked: one, as many as this machine's processors
// and more, and a count that does not divide the rows evenly.
inline const std::vector<int> PINNED_THREAD_COUNTS = {1, 2, 3, 8};
// Sets the render driver's thread count for the renders that follow.
void useRenderThreads(int count);

// True in a build with AddressSanitizer, where rendering whole pictures in the test process
// takes minutes; there the programs' own runs check the same code.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif

// Fails the calling test unless fileBytes are the pinned file byte for byte. On a difference
// the message gives both digests, how many pixels differ and the first few with their
// coordinates and values, and where the file is kept for a look.
void expectPinned(const std::vector<uint8_t>& fileBytes, const PinnedPicture& pin);

// Decodes a PNG into the renderers' layout (rows bottom-up, B, G, R); empty on failure.
BmpImage readPng(const std::filesystem::path& file);

// The whole BMP file the renderers write for these pixels: headers, then the pixels.
std::vector<uint8_t> bmpFileOf(const BmpImage& image);

// How actual differs from expected, pixel by pixel; empty when the pixels are the same.
std::string describePixelDifferences(const BmpImage& expected, const BmpImage& actual,
                                     size_t listed = 5);

}  // namespace testsupport
