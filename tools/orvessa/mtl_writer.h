// Writes a list of materials as Wavefront MTL text.
#pragma once

#include "materials.h"

#include <string>

// Per material: a comment, newmtl, Ka, Kd, Ks, Ns, d, illum and, for textured ones, map_Kd
// naming the file in the textures folder. Ni is left out: some readers take every N keyword
// for a shininess, and a later Ni would replace Ns.
std::string writeMtl(const std::vector<Material>& materials, const std::vector<std::string>& header);
