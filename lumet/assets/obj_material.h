#pragma once

#include <string>

namespace lumet {

// One material of a model's material library. Colours are r, g, b, a from 0 to 1.
struct ObjMaterial {
  std::string name;                               // as written after newmtl; "default" for element 0
  float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};   // Kd
  float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};   // Ka; the base colour of the material's triangles
  float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // Ks
  float shininess = 0.0f;                         // Ns (or Ni) / 1000 * 128, so 0 to 128 for Ns 0 to 1000
  // "textures\" + the name of the texture map, relative to the current directory; empty for none.
  std::string textureFile;
};

}  // namespace lumet
