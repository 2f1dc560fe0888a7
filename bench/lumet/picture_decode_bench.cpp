// Decoding time of the picture route: the shipped PNG texture (256 by 256) and a large JPEG
// (2048 by 2048, the most pixels a picture may have), made once in memory. Reported per
// decode, from bytes in memory to RGBA texels.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "lumet/assets/picture_decoder.h"

using namespace lumet;

namespace {

constexpr int LARGE_SIDE = 2048;     // pixels a side of the large JPEG
constexpr int JPEG_QUALITY = 90;     // a photograph's usual quality

std::vector<uint8_t> shippedPng() {
  std::ifstream in(std::string(DATA_DIR) + "/textures/orvessa_fins.png", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Smooth colour waves with fine detail, so that the JPEG carries real frequencies.
std::vector<uint8_t> largeJpeg() {
  std::vector<uint8_t> rgb(static_cast<size_t>(LARGE_SIDE) * LARGE_SIDE * 3);
  for (int y = 0; y < LARGE_SIDE; ++y) {
    for (int x = 0; x < LARGE_SIDE; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * LARGE_SIDE + x) * 3];
      p[0] = static_cast<uint8_t>(127 + 127 * std::sin(x * 0.01 + y * 0.003));
      p[1] = static_cast<uint8_t>(127 + 127 * std::cos(y * 0.02));
      p[2] = static_cast<uint8_t>((x * 7 + y * 13) & 0xFF);
    }
  }
  std::vector<uint8_t> jpeg;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &jpeg, LARGE_SIDE, LARGE_SIDE, 3, rgb.data(), JPEG_QUALITY);
  return jpeg;
}

void decode(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    const lumet::DecodedPicture picture = lumet::decodePicture(bytes);
    if (picture.outcome != lumet::DecodedPicture::Outcome::Decoded) state.SkipWithError("undecodable");
    benchmark::DoNotOptimize(picture.rgba.data());
  }
}

void BM_DecodeShippedPng(benchmark::State& state) { decode(state, shippedPng()); }
void BM_DecodeLargeJpeg(benchmark::State& state) { decode(state, largeJpeg()); }

BENCHMARK(BM_DecodeShippedPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargeJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
