#pragma once

#include <cstdint>
#include <vector>

#include "lumet/assets/decoded_picture.h"

namespace lumet {

// The formats the picture route reads, told apart by their first bytes, never by a name.
enum class PictureFormat { Unknown, Png, Jpeg, Gif, Bmp, Ico, Wmf, Emf };

// The format whose signature the bytes begin with; Unknown for every other.
PictureFormat sniffPictureFormat(const std::vector<uint8_t>& bytes);

// Decodes a picture file's bytes: PNG, JPEG, GIF, BMP, ICO (its largest image) and WMF
// through GdkPixbuf, EMF through libemf2svg and librsvg. Metafiles are drawn at their own
// physical size at 96 dots an inch. The size is checked against the picture limits before
// any pixel is decoded.
DecodedPicture decodePicture(const std::vector<uint8_t>& bytes);

}  // namespace lumet
