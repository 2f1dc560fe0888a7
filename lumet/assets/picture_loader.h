#pragma once

#include <optional>
#include <string>

#include "lumet/assets/ray_texture_loader.h"
#include "lumet/assets/read_error.h"
#include "raytrace/texture.h"

namespace lumet {

using raytrace::Texture;

// Decodes a picture file, or the body downloaded from an http or https address
// (picture_decoder.h, web_fetcher.h), scales it to the nearest power of two per side and
// fills record with RGBA texels, bottom row first. Returns the message for standard output
// when it cannot: "Error: File not found: <path>" for a picture that cannot be read or
// decoded, "Error: Picture too large: ..." for one whose header claims more than the limits.
std::optional<lumet::ReadError> loadPicture(const std::string& fullPath,
                                            const rayTextureLoader& settings, Texture& record);

// The texture side for a picture side: the power of two nearest in logarithm (300 gives 256,
// 400 gives 512, 48 gives 64).
int pictureTextureSize(int pixels);

}  // namespace lumet
