#pragma once

#include <cstdint>

namespace raytrace {

// Size of the file header and the information header of a 24-bit BMP file, in bytes.
constexpr int BMP_HEADER_SIZE = 54;

// Writes height x width pixels (three bytes B, G, R each, the bottom row first, rows without
// padding) as an uncompressed 24-bit BMP file, replacing any file of that name.
// Rows are not padded, so the file is a well-formed bitmap only while width * 3 is a multiple
// of 4. Returns 1 when the file was written; 0, leaving no file and printing nothing, when it
// could not be opened or written.
int writeBmp(const uint8_t* pixels, int height, int width, const char* fileName);

}  // namespace raytrace
