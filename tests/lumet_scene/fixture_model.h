#pragma once

// A tiny model laid out as lumet expects it under a folder: models/orvessa.obj with its
// material library, and textures/checker.tga. A red untextured square and a textured one
// side by side, both facing +z.

#include <filesystem>
#include <string>

#include "support.h"

inline const char* const FIXTURE_OBJ = R"(# two squares
mtllib orvessa.mtl
o squares
v -2 -1 0
v 0 -1 0
v 0 1 0
v -2 1 0
v 0.2 -1 0
v 2 -1 0
v 2 1 0
v 0.2 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
g plain
usemtl red
f 1/1/1 2/2/1 3/3/1 4/4/1
g checked
usemtl checker
f 5/1/1 6/2/1 7/3/1
f 5/1/1 7/3/1 8/4/1
)";

inline const char* const FIXTURE_MTL = R"(newmtl red
Ka 0.9 0.2 0.1
Kd 0.9 0.2 0.1
newmtl checker
Ka 1 1 1
Kd 1 1 1
map_Kd checker.tga
)";

// A 2 x 2 uncompressed 24-bit TGA: white, blue / green, yellow.
inline std::string fixtureTga() {
  std::string tga(18, '\0');
  tga[2] = 2;    // true-colour, uncompressed
  tga[12] = 2;   // width
  tga[14] = 2;   // height
  tga[16] = 24;  // bits per pixel
  const unsigned char texels[] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 255};  // B, G, R
  tga.append(reinterpret_cast<const char*>(texels), sizeof texels);
  return tga;
}

inline void writeFixtureModel(const std::filesystem::path& folder,
                              const std::string& obj = FIXTURE_OBJ,
                              const std::string& mtl = FIXTURE_MTL) {
  testsupport::writeFile(folder / "models" / "orvessa.obj", obj);
  testsupport::writeFile(folder / "models" / "orvessa.mtl", mtl);
  testsupport::writeFile(folder / "textures" / "checker.tga", fixtureTga());
}
