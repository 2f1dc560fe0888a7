/*
 * Repacks the image as top-row-first RGB bytes and hands them to stb_image_write. The encoder
 * streams the PNG through appendBytes into a byte vector, and an empty vector reports failure.
 */
#include "png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const RgbImage& image) {
  constexpr int kChannels = 3;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(image.width()) * image.height() * kChannels);
  // PNG stores the top row first; our row 0 is the bottom one.
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const Pixel& p = image.at(x, y);
      rgb.insert(rgb.end(), {p.r, p.g, p.b});
    }
  }
  std::vector<std::uint8_t> out;
  const int ok = stbi_write_png_to_func(appendBytes, &out, image.width(), image.height(),
                                        kChannels, rgb.data(), image.width() * kChannels);
  // Bytes already appended are dropped on failure, so an empty vector is the only failure signal
  // the caller checks.
  if (!ok) out.clear();
  return out;
}
