#include "picture_loader.h"

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stb_image.h>
#include <stb_image_resize.h>

namespace {

constexpr int BYTES_PER_TEXEL = 4;   // R, G, B, A
constexpr int PICTURE_BITS = 32;     // bits per texel of every picture-route texture
constexpr int SMALL_TEXTURE = 64;    // widest texture kept when large textures are not allowed

bool notFound(const std::string& fullPath) {
  std::printf("Error: File not found: %s\n", fullPath.c_str());
  return false;
}

// Most pixels a picture may have (2048 by 2048, say), checked from its header before it is
// decoded: a header of a few bytes can claim gigabytes.
constexpr long long MAX_PICTURE_PIXELS = 1LL << 22;
// Longest side a picture may have: the scaler's work for one side grows with the product of
// the old and the new length, minutes for a picture of 63748 by 3.
constexpr int MAX_PICTURE_SIDE = 4096;

bool fitsLimits(int width, int height) {
  return width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
         static_cast<long long>(width) * height <= MAX_PICTURE_PIXELS;
}

// Reads a whole regular file; false if it cannot be opened or read, or is no regular file.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  struct stat status;
  bool ok = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
  unsigned char buffer[65536];
  std::size_t got;
  while (ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ok = ok && std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool tooLarge(const std::string& fullPath, int width, int height) {
  std::printf("Error: Picture too large: %s is %d by %d pixels; at most %d a side and %lld in all.\n",
              fullPath.c_str(), width, height, MAX_PICTURE_SIDE, MAX_PICTURE_PIXELS);
  return false;
}

// Widens a decoded picture of 1 to 4 channels (grey, grey and alpha, RGB, RGBA) to RGBA,
// in place of the decoder's own conversion, which reads past the end of 16-bit PNM pictures.
std::vector<uint8_t> toRgba(const unsigned char* picture, int width, int height, int channels) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> rgba(count * BYTES_PER_TEXEL);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* in = picture + i * static_cast<size_t>(channels);
    uint8_t* out = &rgba[i * BYTES_PER_TEXEL];
    const bool grey = channels < 3;
    out[0] = in[0];
    out[1] = grey ? in[0] : in[1];
    out[2] = grey ? in[0] : in[2];
    out[3] = channels == 2 ? in[1] : channels == 4 ? in[3] : 255;
  }
  return rgba;
}

// Scales the decoded picture (RGBA, top row first) to the texture size; a picture that
// already has that size is copied unchanged, so its texels stay exact.
bool scale(const unsigned char* picture, int width, int height, int textureWidth,
           int textureHeight, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) *
             BYTES_PER_TEXEL);
  if (width == textureWidth && height == textureHeight) {
    std::memcpy(out.data(), picture, out.size());
    return true;
  }
  return stbir_resize_uint8(picture, width, height, 0, out.data(), textureWidth, textureHeight,
                            0, BYTES_PER_TEXEL) != 0;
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

bool loadPicture(const std::string& fullPath, const rayTextureLoader& settings, Texture& record) {
  // The decoder reads from memory, where it knows how many bytes are left: a length field
  // cannot make it allocate more than the file holds.
  std::vector<unsigned char> file;
  if (!readFile(fullPath, file) || file.size() > INT_MAX) return notFound(fullPath);
  const int fileSize = static_cast<int>(file.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(file.data(), fileSize, &width, &height, &channels)) {
    return notFound(fullPath);
  }
  if (!fitsLimits(width, height)) return tooLarge(fullPath, width, height);
  unsigned char* decoded =
      stbi_load_from_memory(file.data(), fileSize, &width, &height, &channels, 0);
  if (decoded == nullptr) return notFound(fullPath);
  // The decoder accepts a GIF whose screen is 0 pixels wide; there is nothing to scale.
  if (width < 1 || height < 1) {
    stbi_image_free(decoded);
    return notFound(fullPath);
  }
  if (!fitsLimits(width, height) || channels < 1 || channels > BYTES_PER_TEXEL) {
    stbi_image_free(decoded);
    return notFound(fullPath);
  }
  const std::vector<uint8_t> rgba = toRgba(decoded, width, height, channels);
  stbi_image_free(decoded);
  const unsigned char* picture = rgba.data();
  int textureWidth = pictureTextureSize(width);
  int textureHeight = pictureTextureSize(height);
  if (!settings.allowLargeTextures && textureWidth > SMALL_TEXTURE) {
    textureWidth /= 2;
    textureHeight = textureHeight > 1 ? textureHeight / 2 : 1;
  }
  // Rounding up can nearly double a side; keep the texture addressable with int offsets.
  const long long bytes = static_cast<long long>(textureWidth) * textureHeight * BYTES_PER_TEXEL;
  std::vector<uint8_t> scaled;
  const bool ok = bytes <= INT_MAX &&
                  scale(picture, width, height, textureWidth, textureHeight, scaled);
  if (!ok) return notFound(fullPath);
  storeTexels(scaled, textureWidth, textureHeight, settings, record.pixels);
  record.width = textureWidth;
  record.height = textureHeight;
  record.bitsPerPixel = PICTURE_BITS;
  record.format = FORMAT_RGBA;
  return true;
}
