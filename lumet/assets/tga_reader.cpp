#include "lumet/assets/tga_reader.h"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace lumet {

using raytrace::FORMAT_RGBA;

namespace {

constexpr int HEADER_SIZE = 18;         // bytes of the fixed TGA header
constexpr int TYPE_TRUE_COLOR = 2;      // uncompressed true-colour image
constexpr int TYPE_TRUE_COLOR_RLE = 10; // run-length encoded true-colour image
constexpr int MAX_RUN = 128;            // most pixels one packet can hold

bool fail(std::FILE* file) {
  std::fclose(file);
  return false;
}

// Bytes left from the current position to the end; -1 if the file cannot tell.
long bytesLeft(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end < here ? 0 : end - here;
}

// Whether the data left in the file can hold the image at all: every stored pixel byte for
// an uncompressed image; for a run-length encoded one, packets of 1 + bytesPerPixel bytes
// giving at most MAX_RUN pixels each. Refusing here keeps a header claiming a huge image
// from allocating gigabytes for a small file.
bool dataCanHold(std::FILE* file, int type, uint64_t pixelCount, int bytesPerPixel) {
  const long left = bytesLeft(file);
  if (left < 0) return true;  // unknown; the reads below still stop at the end
  const uint64_t available = static_cast<uint64_t>(left);
  if (type == TYPE_TRUE_COLOR) return pixelCount * static_cast<uint64_t>(bytesPerPixel) <= available;
  return pixelCount <= available / static_cast<uint64_t>(1 + bytesPerPixel) * MAX_RUN;
}

// Reads one pixel stored B, G, R(, A) and writes it R, G, B(, A).
bool readPixel(std::FILE* file, int bytesPerPixel, uint8_t* out) {
  uint8_t bgra[4];
  if (std::fread(bgra, 1, static_cast<size_t>(bytesPerPixel), file) !=
      static_cast<size_t>(bytesPerPixel)) {
    return false;
  }
  out[0] = bgra[2];
  out[1] = bgra[1];
  out[2] = bgra[0];
  if (bytesPerPixel == 4) out[3] = bgra[3];
  return true;
}

bool readUncompressed(std::FILE* file, int bytesPerPixel, std::vector<uint8_t>& pixels) {
  if (std::fread(pixels.data(), 1, pixels.size(), file) != pixels.size()) return false;
  for (size_t i = 0; i + 2 < pixels.size(); i += static_cast<size_t>(bytesPerPixel)) {
    std::swap(pixels[i], pixels[i + 2]);
  }
  return true;
}

// Packets: a header h below 128 starts h + 1 raw pixels, one of 128 or more a run of
// h - 127 copies of one pixel. A packet reaching past the image fails the load.
bool readRunLength(std::FILE* file, int bytesPerPixel, uint64_t pixelCount,
                   std::vector<uint8_t>& pixels) {
  const size_t stride = static_cast<size_t>(bytesPerPixel);
  uint64_t written = 0;
  while (written < pixelCount) {
    const int header = std::fgetc(file);
    if (header == EOF) return false;
    const bool run = header >= 128;
    const uint64_t count = run ? static_cast<uint64_t>(header - 127) : static_cast<uint64_t>(header + 1);
    if (written + count > pixelCount) return false;
    for (uint64_t i = 0; i < count; ++i, ++written) {
      uint8_t* out = &pixels[written * stride];
      if (run && i > 0) {
        std::copy(out - stride, out, out);
      } else if (!readPixel(file, bytesPerPixel, out)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool loadTga(const rayTextureLoader&, Texture& record, std::FILE* file) {
  uint8_t header[HEADER_SIZE];
  if (std::fread(header, 1, HEADER_SIZE, file) != HEADER_SIZE) return fail(file);
  const int idLength = header[0];
  const int type = header[2];
  const int width = header[12] | header[13] << 8;
  const int height = header[14] | header[15] << 8;
  const int depth = header[16];
  record.width = width;
  record.height = height;
  record.bitsPerPixel = depth;

  const int bytesPerPixel = depth / 8;
  if ((type != TYPE_TRUE_COLOR && type != TYPE_TRUE_COLOR_RLE) || width == 0 || height == 0 ||
      (bytesPerPixel != 3 && bytesPerPixel != 4)) {
    return fail(file);
  }
  if (idLength != 0 && std::fseek(file, idLength, SEEK_CUR) != 0) return fail(file);
  // 64-bit sizes: 65535 x 65535 x 4 does not fit in 32 bits.
  const uint64_t pixelCount = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  if (!dataCanHold(file, type, pixelCount, bytesPerPixel)) return fail(file);

  std::vector<uint8_t> pixels;
  try {
    pixels.resize(pixelCount * static_cast<uint64_t>(bytesPerPixel));
  } catch (const std::bad_alloc&) {
    return fail(file);
  }
  const bool read = type == TYPE_TRUE_COLOR
                        ? readUncompressed(file, bytesPerPixel, pixels)
                        : readRunLength(file, bytesPerPixel, pixelCount, pixels);
  if (!read) return fail(file);
  std::fclose(file);
  record.pixels = std::move(pixels);
  if (bytesPerPixel == 4) record.format = FORMAT_RGBA;
  return true;
}

}  // namespace lumet
