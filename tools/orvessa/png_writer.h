// PNG encoding through stb_image_write.
#pragma once

#include "image.h"

#include <vector>

// The file's bytes, row 0 of the image stored last so that it shows at the bottom; empty when
// the encoder fails.
std::vector<std::uint8_t> encodePng(const RgbImage& image);
