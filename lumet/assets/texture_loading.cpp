#include "lumet/assets/texture_loading.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "lumet/assets/picture_loader.h"
#include "lumet/assets/tga_reader.h"
#include "lumet/assets/web_fetcher.h"
#include "raytrace/scene.h"

namespace lumet {

using raytrace::textures;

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

// Bytes of texels the records of the texture list hold. Counted afresh at every load: a load
// decodes a picture, which costs far more than the count.
size_t textureMemoryHeld() {
  size_t held = 0;
  for (const Texture* texture : textures) held += texture->pixels.size();
  return held;
}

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

std::optional<lumet::ReadError> loadTextureFile(const std::string& path,
                                                const rayTextureLoader& settings, Texture& record) {
  const std::string fullPath = fullTexturePath(path);
  if (strcasecmp(textureExtension(path).c_str(), "tga") == 0 && !lumet::isWebAddress(fullPath)) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file != nullptr) loadTga(settings, record, file);
    return std::nullopt;
  }
  return loadPicture(fullPath, settings, record);
}

void setTextureMemoryLimit(size_t bytes) { textureMemoryLimit = bytes; }

int loadTexture(const std::string& path) {
  auto* record = new Texture();
  const size_t held = textureMemoryHeld();
  if (held >= textureMemoryLimit) {
    // Every textured group loads its texture anew, so a model of many small groups could
    // otherwise hold its texture thousands of times over.
    std::printf("Error: Texture memory exhausted: %s not loaded (%zu bytes held).\n",
                fullTexturePath(path).c_str(), held);
  } else {
    rayTextureLoader settings;
    settings.colorKeyEnabled = true;
    settings.allowLargeTextures = true;
    if (const std::optional<lumet::ReadError> error = loadTextureFile(path, settings, *record)) {
      std::fputs(error->message.c_str(), stdout);
    }
  }
  record->id = static_cast<int32_t>(textures.size());
  textures.push_back(record);
  return record->id;
}

}  // namespace lumet
