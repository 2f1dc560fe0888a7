#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "lumet/assets/ray_texture_loader.h"
#include "lumet/assets/read_error.h"
#include "raytrace/texture.h"

namespace lumet {

using raytrace::Texture;

// Loads the texture file into a new record appended to the global texture list and returns
// its index. The record is registered whether or not the load succeeded (a failed load leaves
// it without pixels, and its message is printed on standard output); loading a file twice
// makes two records.
int loadTexture(const std::string& path);

// Most bytes of texels that the records of the texture list hold together. Once they hold
// as much, loadTexture prints "Error: Texture memory exhausted: <path> not loaded ..." on
// standard output and registers an empty record instead of loading.
constexpr size_t TEXTURE_MEMORY_LIMIT = size_t{1} << 30;
// For tests: a different limit; TEXTURE_MEMORY_LIMIT restores the program's.
void setTextureMemoryLimit(size_t bytes);

// The full path of a texture: a web address (from its "http://" or "https://" on, so that the
// "textures\" the material reader puts in front falls away) as it is; any other path under
// the current directory, each "\" of it turned into "/".
std::string fullTexturePath(const std::string& path);

// The characters after the last "." of path; empty when there is none.
std::string textureExtension(const std::string& path);

// Fills record from the file: "tga" files (any case) through loadTga, every other extension
// and every web address through loadPicture. Returns the picture route's message when it
// fails; a TGA file that cannot be read leaves the record without pixels, silently.
std::optional<lumet::ReadError> loadTextureFile(const std::string& path,
                                                const rayTextureLoader& settings, Texture& record);

}  // namespace lumet
