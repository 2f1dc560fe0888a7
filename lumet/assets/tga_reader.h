#pragma once

#include <cstdio>

#include "lumet/assets/ray_texture_loader.h"
#include "raytrace/texture.h"

namespace lumet {

using raytrace::Texture;

// Reads an uncompressed (type 2) or run-length encoded (type 10) true-colour TGA image of 24
// or 32 bits per pixel into record, rows in file order and texels as R, G, B(, A). Closes the
// file. On failure the record keeps the header's width, height and depth (once the header
// was read) and no pixels.
bool loadTga(const rayTextureLoader& settings, Texture& record, std::FILE* file);

}  // namespace lumet
