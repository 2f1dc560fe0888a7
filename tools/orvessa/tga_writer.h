// Run-length-encoded true-colour TGA (image type 10, 24 bits per pixel).
#pragma once

#include "image.h"

#include <string>
#include <vector>

// The file's bytes: an 18-byte header, the image ID `id` (at most 255 bytes), then the pixels
// as B, G, R in run and raw packets, image row 0 first. The header declares the lower-left
// origin, so viewers show row 0 at the bottom, as the texture sampler reads it. Packets never
// cross the end of a row.
std::vector<std::uint8_t> encodeTgaRle(const RgbImage& image, const std::string& id);
