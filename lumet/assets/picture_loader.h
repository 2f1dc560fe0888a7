#pragma once

#include <string>

#include "ray_texture_loader.h"
#include "texture.h"

// Decodes a picture file, or the body downloaded from an http or https address
// (picture_decoder.h, web_fetcher.h), scales it to the nearest power of two per side and
// fills record with RGBA texels, bottom row first. Prints "Error: File not found: <path>" on
// standard output when the picture cannot be read or decoded, and "Error: Picture too
// large: ..." when its header claims more than the picture limits.
bool loadPicture(const std::string& fullPath, const rayTextureLoader& settings, Texture& record);

// The texture side for a picture side: the power of two nearest in logarithm (300 gives 256,
// 400 gives 512, 48 gives 64).
int pictureTextureSize(int pixels);
