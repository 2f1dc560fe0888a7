// The fish's materials and the names of its files.
#pragma once

#include <string>
#include <vector>

struct Rgb {
  double r = 0.0, g = 0.0, b = 0.0;  // each 0 to 1
};

struct Material {
  std::string name;
  std::string comment;  // one line for the library
  // lumet colours an untextured face with its material's Ka and ignores Kd, so both carry
  // the colour; other readers take Kd.
  Rgb colour;
  double shininess = 0.0;  // Ns, 0 to 1000
  std::string texture;     // file name in the textures folder, empty for none
};

namespace names {
inline const std::string kModelFile = "orvessa.obj";
inline const std::string kLibraryFile = "orvessa.mtl";
inline const std::string kScaleTexture = "orvessa_scales.tga";
inline const std::string kFinTexture = "orvessa_fins.png";

inline const std::string kScales = "scales";  // body, textured (run-length TGA)
inline const std::string kFin = "fin";        // all fins, textured (PNG)
inline const std::string kIris = "iris";      // untextured
inline const std::string kPupil = "pupil";    // untextured
inline const std::string kGlint = "glint";    // untextured
}  // namespace names

std::vector<Material> fishMaterials();
