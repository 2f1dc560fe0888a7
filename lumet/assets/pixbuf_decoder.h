#pragma once

#include <cstdint>
#include <vector>

#include "lumet/assets/decoded_picture.h"

namespace lumet {

// Decodes bytes with GdkPixbuf's loader of one format ("png", "jpeg", "gif", "bmp", "ico",
// "wmf"). A raster picture keeps its own size, refused as soon as its header is read when it
// is over the picture limits; a metafile, which has no size of its own for the loader, is
// drawn at drawWidth by drawHeight pixels (checked by the caller).
DecodedPicture decodeWithPixbuf(const std::vector<uint8_t>& bytes, const char* format,
                                int drawWidth = 0, int drawHeight = 0);

}  // namespace lumet
