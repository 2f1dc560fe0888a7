#include "lumet/assets/picture_loader.h"

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stb_image_resize.h>

#include "lumet/assets/picture_decoder.h"
#include "lumet/assets/picture_limits.h"
#include "lumet/assets/web_fetcher.h"

namespace lumet {

using lumet::DecodedPicture;
using raytrace::FORMAT_RGBA;

namespace {

constexpr int BYTES_PER_TEXEL = 4;   // R, G, B, A
constexpr int PICTURE_BITS = 32;     // bits per texel of every picture-route texture
constexpr int SMALL_TEXTURE = 64;    // widest texture kept when large textures are not allowed

lumet::ReadError notFound(const std::string& fullPath) {
  return {lumet::MessageStream::Output, "Error: File not found: " + fullPath + "\n", fullPath, 0};
}

lumet::ReadError tooLarge(const std::string& fullPath, int width, int height) {
  char limits[160];
  std::snprintf(limits, sizeof limits, " is %d by %d pixels; at most %d a side and %lld in all.\n",
                width, height, lumet::MAX_PICTURE_SIDE, lumet::MAX_PICTURE_PIXELS);
  return {lumet::MessageStream::Output, "Error: Picture too large: " + fullPath + limits, fullPath, 0};
}

// Reads a whole regular file of at most MAX_PICTURE_BYTES; false if it cannot be opened or
// read, is larger, or is no regular file (a device such as /dev/zero never ends).
bool readPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  struct stat status;
  bool ok = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<unsigned long long>(status.st_size) <= lumet::MAX_PICTURE_BYTES;
  unsigned char buffer[65536];
  std::size_t got;
  while (ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
    ok = bytes.size() <= lumet::MAX_PICTURE_BYTES;
  }
  ok = ok && std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// A file's bytes, or a web address's body.
bool readPictureBytes(const std::string& fullPath, std::vector<uint8_t>& bytes) {
  return lumet::isWebAddress(fullPath) ? lumet::fetchAddress(fullPath, bytes)
                                       : readPictureFile(fullPath, bytes);
}

// Scales the decoded picture (RGBA, top row first) to the texture size; a picture that
// already has that size is copied unchanged, so its texels stay exact.
bool scale(const DecodedPicture& picture, int textureWidth, int textureHeight,
           std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) *
             BYTES_PER_TEXEL);
  if (picture.width == textureWidth && picture.height == textureHeight) {
    std::memcpy(out.data(), picture.rgba.data(), out.size());
    return true;
  }
  return stbir_resize_uint8(picture.rgba.data(), picture.width, picture.height, 0, out.data(),
                            textureWidth, textureHeight, 0, BYTES_PER_TEXEL) != 0;
}

// Turns the scaled picture upside down into the record's rows (bottom row first) and sets
// alpha by the colour key: 0 for the key colour, else 255.
void storeTexels(const std::vector<uint8_t>& scaled, int width, int height,
                 const rayTextureLoader& settings, std::vector<uint8_t>& pixels) {
  const size_t rowBytes = static_cast<size_t>(width) * BYTES_PER_TEXEL;
  pixels.resize(scaled.size());
  for (int row = 0; row < height; ++row) {
    const uint8_t* source = &scaled[static_cast<size_t>(height - 1 - row) * rowBytes];
    uint8_t* target = &pixels[static_cast<size_t>(row) * rowBytes];
    for (size_t i = 0; i < rowBytes; i += BYTES_PER_TEXEL) {
      const uint8_t r = source[i], g = source[i + 1], b = source[i + 2];
      const bool keyed = settings.colorKeyEnabled && r == settings.colorKey[0] &&
                         g == settings.colorKey[1] && b == settings.colorKey[2];
      target[i] = r;
      target[i + 1] = g;
      target[i + 2] = b;
      target[i + 3] = keyed ? 0 : 255;
    }
  }
}

}  // namespace

int pictureTextureSize(int pixels) {
  if (pixels < 1) return 1;
  // log 2 rounded to single precision, as the texture sizes have always been computed.
  const double log2 = static_cast<double>(static_cast<float>(std::log(2.0)));
  const int exponent =
      static_cast<int>(std::floor(std::log(static_cast<double>(pixels)) / log2 + 0.5));
  return 1 << exponent;
}

std::optional<lumet::ReadError> loadPicture(const std::string& fullPath,
                                            const rayTextureLoader& settings, Texture& record) {
  std::vector<uint8_t> bytes;
  if (!readPictureBytes(fullPath, bytes)) return notFound(fullPath);
  const DecodedPicture picture = lumet::decodePicture(bytes);
  if (picture.outcome == DecodedPicture::Outcome::TooLarge) {
    return tooLarge(fullPath, picture.width, picture.height);
  }
  if (picture.outcome != DecodedPicture::Outcome::Decoded) return notFound(fullPath);
  int textureWidth = pictureTextureSize(picture.width);
  int textureHeight = pictureTextureSize(picture.height);
  if (!settings.allowLargeTextures && textureWidth > SMALL_TEXTURE) {
    textureWidth /= 2;
    textureHeight = textureHeight > 1 ? textureHeight / 2 : 1;
  }
  // Rounding up can nearly double a side; keep the texture addressable with int offsets.
  const long long bytesNeeded =
      static_cast<long long>(textureWidth) * textureHeight * BYTES_PER_TEXEL;
  std::vector<uint8_t> scaled;
  if (bytesNeeded > INT_MAX || !scale(picture, textureWidth, textureHeight, scaled)) {
    return notFound(fullPath);
  }
  storeTexels(scaled, textureWidth, textureHeight, settings, record.pixels);
  record.width = textureWidth;
  record.height = textureHeight;
  record.bitsPerPixel = PICTURE_BITS;
  record.format = FORMAT_RGBA;
  return std::nullopt;
}

}  // namespace lumet
