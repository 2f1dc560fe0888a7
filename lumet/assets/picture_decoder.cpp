#include "lumet/assets/picture_decoder.h"

#include <cstring>

#include "lumet/assets/emf_decoder.h"
#include "lumet/assets/metafile_header.h"
#include "lumet/assets/picture_limits.h"
#include "lumet/assets/pixbuf_decoder.h"

namespace lumet {

namespace {

bool startsWith(const std::vector<uint8_t>& bytes, std::size_t at, const char* signature,
                std::size_t length) {
  return bytes.size() >= at + length && std::memcmp(bytes.data() + at, signature, length) == 0;
}

uint32_t u32(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

// The BMP and ICO loaders allocate what their headers' lengths and offsets claim before
// they read any pixel; checked here against the file (a BMP claiming a 1.2 GB info header
// was found by fuzzing).
constexpr std::size_t BMP_FILE_HEADER = 14;  // "BM", file size, reserved, pixel data offset
constexpr uint32_t BMP_SMALLEST_INFO = 12;   // the oldest info header
constexpr uint32_t BMP_COLOURS_INFO = 40;    // the first info header with a colours-used count
constexpr std::size_t BMP_COLOURS_USED = BMP_FILE_HEADER + 32;  // where that count sits
constexpr std::size_t BMP_COLOUR_ENTRY = 4;  // blue, green, red, reserved
constexpr std::size_t ICO_HEADER = 6;        // reserved, type, image count
constexpr std::size_t ICO_ENTRY = 16;        // one image's directory entry

bool bmpHeaderSound(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < BMP_FILE_HEADER + 4) return false;
  const uint32_t pixelOffset = u32(bytes, 10), infoSize = u32(bytes, BMP_FILE_HEADER);
  if (infoSize < BMP_SMALLEST_INFO || infoSize > bytes.size() - BMP_FILE_HEADER ||
      pixelOffset > bytes.size()) {
    return false;
  }
  // The colour table the count claims is allocated before it is read: it must fit the file.
  if (infoSize < BMP_COLOURS_INFO) return true;
  const uint64_t coloursUsed = u32(bytes, BMP_COLOURS_USED);
  return coloursUsed * BMP_COLOUR_ENTRY <= bytes.size();
}

bool icoHeaderSound(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < ICO_HEADER) return false;
  const std::size_t count = static_cast<std::size_t>(bytes[4] | bytes[5] << 8);
  if (count == 0 || ICO_HEADER + count * ICO_ENTRY > bytes.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = ICO_HEADER + i * ICO_ENTRY;
    const uint64_t length = u32(bytes, entry + 8), offset = u32(bytes, entry + 12);
    if (offset + length > bytes.size()) return false;
  }
  return true;
}

// The GdkPixbuf loader of each raster format, and of WMF.
const char* pixbufLoaderName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png: return "png";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Ico: return "ico";
    case PictureFormat::Wmf: return "wmf";
    case PictureFormat::Emf:
    case PictureFormat::Unknown: break;
  }
  return nullptr;
}

// Metafiles are sized from their header, which is checked with every record's length before
// a decoder sees them: the metafile decoders are old C code that trusts those lengths.
DecodedPicture decodeMetafile(const std::vector<uint8_t>& bytes, PictureFormat format) {
  const MetafileSize size = format == PictureFormat::Wmf ? wmfSize(bytes) : emfSize(bytes);
  if (!size.valid) return DecodedPicture::undecodable();
  if (!fitsPictureLimits(size.width, size.height)) {
    return DecodedPicture::tooLarge(size.width, size.height);
  }
  if (format == PictureFormat::Emf) return decodeEmf(bytes, size.width, size.height);
  return decodeWithPixbuf(bytes, "wmf", size.width, size.height);
}

}  // namespace

PictureFormat sniffPictureFormat(const std::vector<uint8_t>& bytes) {
  if (startsWith(bytes, 0, "\x89PNG\r\n\x1a\n", 8)) return PictureFormat::Png;
  if (startsWith(bytes, 0, "\xff\xd8\xff", 3)) return PictureFormat::Jpeg;
  if (startsWith(bytes, 0, "GIF87a", 6) || startsWith(bytes, 0, "GIF89a", 6)) {
    return PictureFormat::Gif;
  }
  if (startsWith(bytes, 0, "BM", 2)) return PictureFormat::Bmp;
  if (startsWith(bytes, 0, "\0\0\1\0", 4)) return PictureFormat::Ico;
  if (startsWith(bytes, 0, "\xd7\xcd\xc6\x9a", 4)) return PictureFormat::Wmf;
  if (startsWith(bytes, 0, "\1\0\0\0", 4) && startsWith(bytes, 40, " EMF", 4)) {
    return PictureFormat::Emf;
  }
  return PictureFormat::Unknown;
}

DecodedPicture decodePicture(const std::vector<uint8_t>& bytes) {
  const PictureFormat format = sniffPictureFormat(bytes);
  if (format == PictureFormat::Wmf || format == PictureFormat::Emf) {
    return decodeMetafile(bytes, format);
  }
  if ((format == PictureFormat::Bmp && !bmpHeaderSound(bytes)) ||
      (format == PictureFormat::Ico && !icoHeaderSound(bytes))) {
    return DecodedPicture::undecodable();
  }
  const char* loader = pixbufLoaderName(format);
  return loader == nullptr ? DecodedPicture::undecodable() : decodeWithPixbuf(bytes, loader);
}

}  // namespace lumet
