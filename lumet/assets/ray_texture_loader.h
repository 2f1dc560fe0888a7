#pragma once

#include <cstdint>

namespace lumet {

// Settings handed to the texture readers.
class rayTextureLoader {
 public:
  virtual ~rayTextureLoader() = default;

  bool colorKeyEnabled = false;     // picture route: texels of colour colorKey get alpha 0
  bool allowLargeTextures = false;  // picture route: when false, textures wider than 64 are halved
  uint8_t colorKey[3] = {0, 0, 0};  // R, G, B of the transparent colour
};

}  // namespace lumet
