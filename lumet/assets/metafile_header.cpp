#include "lumet/assets/metafile_header.h"

#include <cstdlib>

namespace lumet {

namespace {

// Placeable WMF header: key, handle, bounding box (4 x int16), units per inch, reserved,
// checksum; 22 bytes in all, then the 18-byte metafile header.
constexpr uint32_t WMF_PLACEABLE_KEY = 0x9AC6CDD7;
constexpr std::size_t WMF_PLACEABLE_SIZE = 22;
constexpr std::size_t WMF_HEADER_SIZE = 18;
constexpr int WMF_HEADER_WORDS = 9;
constexpr std::size_t WMF_MAX_RECORD_OFFSET = 12;  // in the header: the largest record, in words
constexpr std::size_t WMF_RECORD_MIN_WORDS = 3;  // size (2 words) and function (1 word)
constexpr int WMF_END_FUNCTION = 0;              // META_EOF

// EMF: the header record's fields used here, and the record that ends the file.
constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t EMR_EOF = 14;
constexpr uint32_t EMF_SIGNATURE = 0x464D4520;  // " EMF"
constexpr std::size_t EMF_HEADER_MIN_SIZE = 88;  // the header record without its extensions
constexpr std::size_t EMF_FRAME_OFFSET = 24;     // RECTL in hundredths of a millimetre
constexpr std::size_t EMF_SIGNATURE_OFFSET = 40;
constexpr std::size_t EMF_TOTAL_SIZE_OFFSET = 48;
constexpr std::size_t EMF_RECORD_MIN_SIZE = 8;  // type and size

constexpr int SCREEN_DPI = 96;             // dots an inch of the screen metafiles are drawn for
constexpr int HIMETRIC_PER_INCH = 2540;    // hundredths of a millimetre in an inch

uint16_t u16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
int16_t i16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<int16_t>(u16(b, at));
}
uint32_t u32(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint32_t>(u16(b, at)) | static_cast<uint32_t>(u16(b, at + 2)) << 16;
}
int32_t i32(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<int32_t>(u32(b, at)); }

// a · b / c rounded half away from zero, as the platform scales picture sizes.
long long mulDiv(long long a, long long b, long long c) {
  const long long product = a * b;
  const long long half = c / 2;
  return product >= 0 ? (product + half) / c : -((-product + half) / c);
}

MetafileSize sized(long long himetricWidth, long long himetricHeight) {
  MetafileSize size;
  const long long width = mulDiv(himetricWidth, SCREEN_DPI, HIMETRIC_PER_INCH);
  const long long height = mulDiv(himetricHeight, SCREEN_DPI, HIMETRIC_PER_INCH);
  // Larger than an int side can be: the picture limits refuse it from the size alone.
  constexpr long long HUGE_SIDE = 1 << 30;
  if (width < 1 || height < 1 || width > HUGE_SIDE || height > HUGE_SIDE) return size;
  size.valid = true;
  size.width = static_cast<int>(width);
  size.height = static_cast<int>(height);
  return size;
}

// Every WMF record from `at` lies within the file and the records end with META_EOF.
bool wmfRecordsSound(const std::vector<uint8_t>& bytes, std::size_t at) {
  while (at + 2 * WMF_RECORD_MIN_WORDS <= bytes.size()) {
    const std::size_t words = u32(bytes, at);
    const int function = u16(bytes, at + 4);
    if (words < WMF_RECORD_MIN_WORDS || words > (bytes.size() - at) / 2) return false;
    if (function == WMF_END_FUNCTION) return true;
    at += 2 * words;
  }
  return false;
}

bool wmfChecksumMatches(const std::vector<uint8_t>& bytes) {
  uint16_t sum = 0;
  for (std::size_t at = 0; at < WMF_PLACEABLE_SIZE - 2; at += 2) sum ^= u16(bytes, at);
  return sum == u16(bytes, WMF_PLACEABLE_SIZE - 2);
}

// Every EMF record after the header lies within the first `total` bytes and the last is EMR_EOF.
bool emfRecordsSound(const std::vector<uint8_t>& bytes, std::size_t total) {
  std::size_t at = 0;
  while (at + EMF_RECORD_MIN_SIZE <= total) {
    const uint32_t type = u32(bytes, at);
    const std::size_t size = u32(bytes, at + 4);
    if (size < EMF_RECORD_MIN_SIZE || size % 4 != 0 || size > total - at) return false;
    if (type == EMR_EOF) return true;
    at += size;
  }
  return false;
}

}  // namespace

MetafileSize wmfSize(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < WMF_PLACEABLE_SIZE + WMF_HEADER_SIZE) return {};
  if (u32(bytes, 0) != WMF_PLACEABLE_KEY || !wmfChecksumMatches(bytes)) return {};
  const int unitsPerInch = u16(bytes, 14);
  const std::size_t header = WMF_PLACEABLE_SIZE;
  const int type = u16(bytes, header), headerWords = u16(bytes, header + 2);
  // The decoder allocates a buffer of the largest record the header claims before it reads
  // one, so that claim must fit in the records the file holds.
  const std::size_t recordsAt = header + WMF_HEADER_SIZE;
  const std::size_t maxRecordWords = u32(bytes, header + WMF_MAX_RECORD_OFFSET);
  if (unitsPerInch == 0 || (type != 1 && type != 2) || headerWords != WMF_HEADER_WORDS ||
      maxRecordWords > (bytes.size() - recordsAt) / 2 || !wmfRecordsSound(bytes, recordsAt)) {
    return {};
  }
  const long long width = std::llabs(static_cast<long long>(i16(bytes, 10)) - i16(bytes, 6));
  const long long height = std::llabs(static_cast<long long>(i16(bytes, 12)) - i16(bytes, 8));
  return sized(mulDiv(width, HIMETRIC_PER_INCH, unitsPerInch),
               mulDiv(height, HIMETRIC_PER_INCH, unitsPerInch));
}

MetafileSize emfSize(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < EMF_HEADER_MIN_SIZE) return {};
  const std::size_t headerSize = u32(bytes, 4);
  const std::size_t total = u32(bytes, EMF_TOTAL_SIZE_OFFSET);
  if (u32(bytes, 0) != EMR_HEADER || u32(bytes, EMF_SIGNATURE_OFFSET) != EMF_SIGNATURE ||
      headerSize < EMF_HEADER_MIN_SIZE || total < headerSize || total > bytes.size() ||
      !emfRecordsSound(bytes, total)) {
    return {};
  }
  const std::size_t f = EMF_FRAME_OFFSET;
  const long long width = std::llabs(static_cast<long long>(i32(bytes, f + 8)) - i32(bytes, f));
  const long long height = std::llabs(static_cast<long long>(i32(bytes, f + 12)) - i32(bytes, f + 4));
  return sized(width, height);
}

}  // namespace lumet
