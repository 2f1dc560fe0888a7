#include "tga_writer.h"

namespace {

constexpr std::uint8_t kRunLengthTrueColour = 10;  // TGA image type
constexpr std::uint8_t kBitsPerPixel = 24;
constexpr std::uint8_t kLowerLeftOrigin = 0;        // image descriptor: no alpha, rows bottom-up
constexpr int kMaxPacket = 128;                     // pixels in one packet
constexpr std::uint8_t kRunFlag = 0x80;             // packet header bit of a run packet

void putLittle16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void putPixel(std::vector<std::uint8_t>& out, const Pixel& p) {
  out.push_back(p.b);
  out.push_back(p.g);
  out.push_back(p.r);
}

// Length of the run of equal pixels starting at x, at most kMaxPacket.
int runLength(const RgbImage& image, int x, int y) {
  int n = 1;
  while (x + n < image.width() && n < kMaxPacket && image.at(x + n, y) == image.at(x, y)) ++n;
  return n;
}

// A run of two equal pixels already pays for itself (4 bytes against 7 in a raw packet of
// its own, and the same as inside one), so raw packets stop at any pair.
void encodeRow(std::vector<std::uint8_t>& out, const RgbImage& image, int y) {
  int x = 0;
  while (x < image.width()) {
    const int run = runLength(image, x, y);
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(kRunFlag | (run - 1)));
      putPixel(out, image.at(x, y));
      x += run;
      continue;
    }
    int raw = 1;
    while (x + raw < image.width() && raw < kMaxPacket && runLength(image, x + raw, y) < 2) ++raw;
    out.push_back(static_cast<std::uint8_t>(raw - 1));
    for (int k = 0; k < raw; ++k) putPixel(out, image.at(x + k, y));
    x += raw;
  }
}

}  // namespace

std::vector<std::uint8_t> encodeTgaRle(const RgbImage& image, const std::string& id) {
  std::vector<std::uint8_t> out;
  out.push_back(static_cast<std::uint8_t>(id.size()));
  out.push_back(0);  // no colour map
  out.push_back(kRunLengthTrueColour);
  for (int i = 0; i < 5; ++i) out.push_back(0);  // colour-map fields, unused
  putLittle16(out, 0);                           // x origin
  putLittle16(out, 0);                           // y origin
  putLittle16(out, image.width());
  putLittle16(out, image.height());
  out.push_back(kBitsPerPixel);
  out.push_back(kLowerLeftOrigin);
  out.insert(out.end(), id.begin(), id.end());
  for (int y = 0; y < image.height(); ++y) encodeRow(out, image, y);
  return out;
}
