#include "raytrace/bmp_writer.h"

#include <cstdio>

namespace raytrace {

namespace {

void putU16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void putU32(uint8_t* at, uint32_t value) {
  putU16(at, value);
  putU16(at + 2, value >> 16);
}

}  // namespace

int writeBmp(const uint8_t* pixels, int height, int width, const char* fileName) {
  const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  uint8_t header[BMP_HEADER_SIZE] = {'B', 'M'};
  putU32(header + 2, static_cast<uint32_t>(BMP_HEADER_SIZE + pixelBytes));  // file size
  putU32(header + 10, BMP_HEADER_SIZE);                  // offset of the pixel data
  putU32(header + 14, 40);                               // size of the information header
  putU32(header + 18, static_cast<uint32_t>(width));
  putU32(header + 22, static_cast<uint32_t>(height));    // positive: rows run bottom-up
  putU16(header + 26, 1);                                // colour planes
  putU16(header + 28, 24);                               // bits per pixel
  // Compression, data size, resolutions and palette counts stay 0.

  FILE* file = std::fopen(fileName, "wb");
  if (file == nullptr) return 0;
  const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                       std::fwrite(pixels, 1, pixelBytes, file) == pixelBytes;
  // A file that could not be written whole is removed rather than left truncated.
  if (std::fclose(file) != 0 || !written) {
    std::remove(fileName);
    return 0;
  }
  return 1;
}

}  // namespace raytrace
