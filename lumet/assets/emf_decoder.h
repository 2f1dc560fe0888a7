#pragma once

#include <cstdint>
#include <vector>

#include "lumet/assets/decoded_picture.h"

namespace lumet {

// Draws an enhanced metafile at width by height pixels: libemf2svg turns its records into an
// SVG document, which librsvg renders. Pixels the metafile leaves undrawn are transparent
// black. The caller has checked the header and the size (metafile_header.h).
DecodedPicture decodeEmf(const std::vector<uint8_t>& bytes, int width, int height);

}  // namespace lumet
