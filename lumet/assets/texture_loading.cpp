#include "texture_loading.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "picture_loader.h"
#include "scene.h"
#include "tga_reader.h"

namespace {

std::string currentDirectory() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (buffer.size() > (1u << 20)) return ".";  // no usable name: stay relative
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

size_t textureMemoryLimit = TEXTURE_MEMORY_LIMIT;
size_t textureMemoryHeld = 0;  // bytes of texels in the records of the texture list

}  // namespace

std::string fullTexturePath(const std::string& path) {
  // The material reader puts "textures\" in front of every map name, an address too: the
  // address starts at "http".
  for (const char* scheme : {"http://", "https://"}) {
    const std::string::size_type at = path.find(scheme);
    if (at != std::string::npos) return path.substr(at);
  }
  std::string relative = path;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return currentDirectory() + "/" + relative;
}

std::string textureExtension(const std::string& path) {
  const std::string::size_type dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

void loadTextureFile(const std::string& path, const rayTextureLoader& settings, Texture& record) {
  const std::string fullPath = fullTexturePath(path);
  if (strcasecmp(textureExtension(path).c_str(), "tga") == 0) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr) return;
    loadTga(settings, record, file);
    return;
  }
  loadPicture(fullPath, settings, record);
}

void setTextureMemoryLimit(size_t bytes) { textureMemoryLimit = bytes; }

int loadTexture(const std::string& path) {
  // The list only grows, except when tests empty it; then nothing is held any more.
  if (textures.empty()) textureMemoryHeld = 0;
  auto* record = new Texture();
  if (textureMemoryHeld >= textureMemoryLimit) {
    // Every textured group loads its texture anew, so a model of many small groups could
    // otherwise hold its texture thousands of times over.
    std::printf("Error: Texture memory exhausted: %s not loaded (%zu bytes held).\n",
                fullTexturePath(path).c_str(), textureMemoryHeld);
  } else {
    rayTextureLoader settings;
    settings.colorKeyEnabled = true;
    settings.allowLargeTextures = true;
    loadTextureFile(path, settings, *record);
    textureMemoryHeld += record->pixels.size();
  }
  record->id = static_cast<int32_t>(textures.size());
  textures.push_back(record);
  return record->id;
}
