/*
 * Renders each material as one MTL block, preceded by a blank line and its comment. Every colour
 * channel goes through formatFixed at three decimals, so the text does not depend on the locale.
 */
#include "mtl_writer.h"

#include "number_format.h"

namespace {

constexpr int kColourDecimals = 3;
constexpr double kSpecular = 0.15;  // Ks grey level, 0 to 1, the same for every material

std::string colourText(const Rgb& c) {
  return formatFixed(c.r, kColourDecimals) + " " + formatFixed(c.g, kColourDecimals) + " " +
         formatFixed(c.b, kColourDecimals);
}

}  // namespace

std::string writeMtl(const std::vector<Material>& materials, const std::vector<std::string>& header) {
  std::string out;
  for (const std::string& line : header) out += "# " + line + "\n";
  for (const Material& m : materials) {
    out += "\n# " + m.comment + "\n";
    out += "newmtl " + m.name + "\n";
    out += "Ka " + colourText(m.colour) + "\n";
    out += "Kd " + colourText(m.colour) + "\n";
    // The same grey Ks, written as 0.150 0.150 0.150, for every material.
    out += "Ks " + colourText({kSpecular, kSpecular, kSpecular}) + "\n";
    // Ns is written with one decimal, for example 60.0 for the scales.
    out += "Ns " + formatFixed(m.shininess, 1) + "\n";
    out += "d 1.0\n";
    // Textured materials get illum 2 (highlights on) and untextured ones get illum 1. map_Kd
    // follows only when a texture name is set.
    out += m.texture.empty() ? "illum 1\n" : "illum 2\n";
    if (!m.texture.empty()) out += "map_Kd " + m.texture + "\n";
  }
  return out;
}
