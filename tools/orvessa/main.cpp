// make-orvessa: writes the model that lumet renders eleven times, a reef fish, with its
// material library and its two textures, into a data folder:
//
//   <folder>/models/orvessa.obj      the mesh
//   <folder>/models/orvessa.mtl      its materials
//   <folder>/textures/orvessa_scales.tga   body texture, run-length-encoded TGA
//   <folder>/textures/orvessa_fins.png     fin texture, PNG
//
// To regenerate the committed files, from the repository root:
//
//   cmake -S . -B build && cmake --build build --target make-orvessa
//   build/bin/make-orvessa data
//
// The output is the same bytes on every run: no time stamps, a fixed-seed random sequence,
// and numbers written by our own fixed-point formatter rather than the locale's printf.
#include "file_output.h"
#include "fin_texture.h"
#include "fish_model.h"
#include "materials.h"
#include "mtl_writer.h"
#include "obj_writer.h"
#include "png_writer.h"
#include "scale_texture.h"
#include "tga_writer.h"

#include <cstdio>

namespace {

const char* const kRegenerate = "regenerate with: build/bin/make-orvessa data";

ObjHeader objHeader(const Mesh& mesh) {
  ObjHeader header;
  header.objectName = "orvessa";
  header.materialLibrary = names::kLibraryFile;
  header.comments = {
      "orvessa: a reef fish swimming toward +x, the model that lumet renders.",
      "Written by make-orvessa (tools/orvessa); " + std::string(kRegenerate),
      std::to_string(mesh.triangleCount()) + " triangles once every face is split into a fan.",
  };
  return header;
}

bool writeAll(const std::filesystem::path& folder) {
  const Mesh fish = buildFish();
  const std::filesystem::path models = folder / "models", textures = folder / "textures";
  const std::vector<std::uint8_t> png = encodePng(makeFinTexture());
  if (png.empty()) {
    std::fprintf(stderr, "make-orvessa: the PNG encoder failed\n");
    return false;
  }
  const std::vector<std::string> mtlHeader = {
      "Materials of the orvessa fish, written by make-orvessa; " + std::string(kRegenerate),
      "Ka and Kd carry the same colour: lumet colours untextured faces with Ka.",
      "Texture files are looked up in the textures folder.",
  };
  return writeFile(models / names::kModelFile, writeObj(fish, objHeader(fish))) &&
         writeFile(models / names::kLibraryFile, writeMtl(fishMaterials(), mtlHeader)) &&
         writeFile(textures / names::kScaleTexture, encodeTgaRle(makeScaleTexture(), "orvessa scales")) &&
         writeFile(textures / names::kFinTexture, png);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-orvessa <data folder>\n");
    return 2;
  }
  return writeAll(argv[1]) ? 0 : 1;
}
