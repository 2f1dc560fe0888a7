#include "lumet/assets/mtl_reader.h"

#include <cstdio>

#include "lumet/assets/text_scanner.h"

namespace lumet {

namespace {

// The library sits in the model file's folder: the model path up to its last "/".
std::string libraryPath(const ObjModel& model, const std::string& name) {
  const std::string::size_type slash = model.path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : model.path.substr(0, slash + 1);
  return folder + name;
}

// First pass: the number of materials, "default" included.
uint32_t countMaterials(TextScanner& scanner) {
  uint32_t count = 1;
  std::string token;
  while (scanner.readToken(token)) {
    if (token[0] == 'n') ++count;
    scanner.skipRestOfLine();
  }
  return count;
}

// Reads up to three floats into colour[0..2], stopping at the first that does not convert.
void readColor(TextScanner& scanner, float* colour) {
  for (int i = 0; i < 3 && scanner.readFloat(colour[i]); ++i) {
  }
}

// Second pass: fills the materials counted by the first pass.
void readMaterials(TextScanner& scanner, ObjModel& model) {
  uint32_t current = 0;
  std::string token;
  while (scanner.readToken(token)) {
    ObjMaterial& material = model.materials[current];
    switch (token[0]) {
      case 'n': {
        const int line = scanner.line();
        const std::string name = scanner.firstWordOfRestOfLine();
        // The first pass counted newmtl statements by their line; a statement it skipped as part
        // of an earlier line must not write past the materials it counted.
        if (current + 1 >= model.materialCount) {
          scanner.fail(line, "more materials than the first pass counted.\n");
          return;
        }
        ++current;
        model.materials[current].name = name;
        model.materials[current].textureFile.clear();
        break;
      }
      case 'N':
        // Ns (and Ni, which shares the first letter) run 0 to 1000; stored on a 0 to 128 scale.
        scanner.readFloat(material.shininess);
        material.shininess = static_cast<float>(material.shininess / 1000.0);
        material.shininess = static_cast<float>(material.shininess * 128.0);
        break;
      case 'K':
        if (token[1] == 'a') {
          readColor(scanner, material.ambient);
        } else if (token[1] == 'd') {
          readColor(scanner, material.diffuse);
        } else if (token[1] == 's') {
          readColor(scanner, material.specular);
        } else {
          scanner.skipRestOfLine();
        }
        break;
      case 'd':
        // Dissolve is not used; its value is skipped as a statement of its own.
        break;
      case 'm':
        material.textureFile = "textures\\" + scanner.firstWordOfRestOfLine();
        break;
      default:  // "#", illum, Tr, Tf and the rest
        scanner.skipRestOfLine();
        break;
    }
  }
}

// The message for a name that no material carries; material 0 ("default") stands in.
uint32_t materialNotFound(const std::string& name) {
  std::printf("_glmFindMaterial():  can't find material \"%s\".\n", name.c_str());
  return 0;
}

}  // namespace

std::optional<lumet::ReadError> _glmReadMTL(ObjModel& model, const std::string& name) {
  const std::string path = libraryPath(model, name);
  std::string text;
  if (!readTextFile(path, text)) {
    return lumet::ReadError{lumet::MessageStream::Error,
                            "_glmReadMTL() failed: can't open material file \"" + path + "\".\n",
                            path, 0};
  }
  TextScanner scanner(std::move(text), path);
  scanner.setReporter("_glmReadMTL");
  const uint32_t count = countMaterials(scanner);
  if (scanner.failed()) return scanner.error();
  scanner.rewind();
  model.materials.assign(count, ObjMaterial{});
  model.materialCount = count;
  model.materials[0].name = "default";
  readMaterials(scanner, model);
  return scanner.error();
}

uint32_t _glmFindMaterial(const ObjModel& model, const std::string& name) {
  for (uint32_t i = 0; i < model.materialCount; ++i) {
    if (model.materials[i].name == name) return i;
  }
  return materialNotFound(name);
}

MaterialIndex indexMaterials(const ObjModel& model) {
  MaterialIndex index;
  for (uint32_t i = 0; i < model.materialCount; ++i) index.emplace(model.materials[i].name, i);
  return index;
}

uint32_t findMaterial(const MaterialIndex& index, const std::string& name) {
  const auto found = index.find(name);
  return found != index.end() ? found->second : materialNotFound(name);
}

}  // namespace lumet
