// lumet's OBJ and MTL readers and the preparation of a model for rendering.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "harness_support.h"
#include "lumet/assets/model_conversion.h"
#include "lumet/assets/model_preparation.h"
#include "lumet/assets/mtl_reader.h"
#include "lumet/assets/obj_reader.h"
#include "raytrace/scene.h"
#include "raytrace/trace.h"

using namespace raytrace;
using namespace lumet;

namespace fuzzing {

namespace {

// LIBRARY_NAME is the bare name handed to _glmReadMTL, while LIBRARY_FILE is where the bytes are
// written, beside the model in models/.
constexpr const char* MODEL_FILE = "models/fuzz.obj";
constexpr const char* LIBRARY_NAME = "fuzz.mtl";
constexpr const char* LIBRARY_FILE = "models/fuzz.mtl";

// The one message of the readers that names no file: its wording is the program's own.
constexpr const char* UNKNOWN_TOKEN = "_glmFirstPass(): Unknown token";

// Writes the model and, when the input holds a NUL, the library after it.
void writeModel(const std::string& bytes) {
  // substr(0, npos) keeps the whole input when there is no NUL; for example "v 0 0 0\0newmtl a"
  // gives the model "v 0 0 0" and the library "newmtl a".
  const size_t nul = bytes.find('\0');
  writeBytes(MODEL_FILE, bytes.substr(0, nul));
  if (nul != std::string::npos) {
    writeBytes(LIBRARY_FILE, bytes.substr(nul + 1));
  } else {
    // Removing a library left by an earlier input keeps it from being read with this model; a file
    // that does not exist is not an error here.
    std::remove(LIBRARY_FILE);
  }
}

// Once withoutFolder has stripped the absolute folder, a message naming either file still holds
// "models/"; the one exception is the unknown-token message, matched at its start.
void checkRefusal(const Outcome& outcome) {
  if (outcome.refused && outcome.message.find("models/") == std::string::npos &&
      outcome.message.rfind(UNKNOWN_TOKEN, 0) != 0) {
    broken("a refusal does not name the file: " + outcome.message);
  }
}

// OBJ indices count from 1: with count 3 the values 1, 2 and 3 pass, while 0, 4 and negatives
// fail.
bool indexIn(int32_t index, uint32_t count) {
  return index >= 1 && static_cast<uint32_t>(index) <= count;
}

// What the preparation and the conversion rely on in a model the reader accepted.
void checkModel(const ObjModel& model) {
  // Vertices, and normals and texture coordinates when present, carry one slot more than their
  // count, since index 0 is never named; materials hold exactly their count.
  if (model.vertices.size() != model.vertexCount + size_t{1} ||
      model.triangles.size() != model.triangleCount ||
      (!model.normals.empty() && model.normals.size() != model.normalCount + size_t{1}) ||
      (!model.texCoords.empty() && model.texCoords.size() != model.texCoordCount + size_t{1}) ||
      (!model.materials.empty() && model.materials.size() != model.materialCount)) {
    broken("an accepted model's arrays differ from its counts");
  }
  for (const ObjTriangle& triangle : model.triangles) {
    for (int c = 0; c < 3; ++c) {
      // A normal or texture-coordinate index of -1 means the corner has none, so the range check
      // is skipped.
      if (!indexIn(triangle.vertexIndex[c], model.vertexCount) ||
          (triangle.normalIndex[c] != -1 && !indexIn(triangle.normalIndex[c], model.normalCount)) ||
          (triangle.texCoordIndex[c] != -1 &&
           !indexIn(triangle.texCoordIndex[c], model.texCoordCount))) {
        broken("an accepted model has a triangle index outside its array");
      }
    }
  }
  uint32_t groups = 0;
  // Summed in 64 bits so that many large group counts cannot wrap before the comparison.
  uint64_t grouped = 0;
  for (const ObjGroup* group = model.groups; group != nullptr; group = group->next) {
    ++groups;
    grouped += group->triangleCount;
    // Checked before the loop below, which would otherwise read past the list.
    if (group->triangleCount > group->triangleIndices.size()) broken("a group overfills its list");
    for (uint32_t i = 0; i < group->triangleCount; ++i) {
      if (group->triangleIndices[i] >= model.triangleCount) broken("a group names a missing triangle");
    }
    // Material 0 is accepted even when there are no materials, so a model without a library still
    // passes.
    if (group->materialIndex >= model.materials.size() && group->materialIndex != 0) {
      broken("a group names a missing material");
    }
  }
  if (groups != model.groupCount) broken("the group count differs from the group list");
  // Only the total is compared; together with the range check above, it catches groups that drop
  // triangles or add extra ones.
  if (grouped != model.triangleCount) broken("the groups do not hold every triangle exactly once");
}

// model is set only when the read is accepted, and checkModel runs on it before any caller
// prepares it.
Outcome readModel(const std::string& bytes, std::unique_ptr<ObjModel>& model) {
  writeModel(bytes);
  ReadResult<std::unique_ptr<ObjModel>> read = readObjModel(MODEL_FILE);
  const Outcome outcome = outcomeOf(read.error);
  checkRefusal(outcome);
  if (!outcome.refused) {
    model = std::move(read.value);
    checkModel(*model);
  }
  return outcome;
}

// Two small textures for a library to name: a 2 by 2 TGA and a 1 by 1 PNG.
void writeTextures() {
  const unsigned char tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,
                               0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
  const unsigned char png[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90,
      0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
      0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92, 0xef, 0x00, 0x00, 0x00,
      0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  writeBytes("textures/fuzz.tga", std::string(reinterpret_cast<const char*>(tga), sizeof tga));
  writeBytes("textures/fuzz.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
}

// A few rays at the prepared model from outside, along the axes and askew, each followed by
// the questions the renderer asks about a hit.
void searchTree(const rayObjectLoader& object) {
  struct Ray {
    Vector3 origin, direction;
  };
  // The first three origins lie 10 units out on the axes and aim back along them; the last two
  // rays are askew, and the fifth starts near the origin.
  const Ray rays[] = {{{0, 0, -10}, {0, 0, 1}},  {{10, 0, 0}, {-1, 0, 0}},
                      {{0, 10, 0}, {0, -1, 0}},   {{1, 2, -10}, {-0.1f, -0.2f, 1}},
                      {{0.5f, -0.25f, 0}, {0.3f, 0.9f, -0.3f}}};
  for (const Ray& ray : rays) {
    // Its result is ignored: the call only has to run on the tree without fault.
    object.intersect(ray.origin, ray.direction);
    const HitRecord hit = object.findHit(ray.origin, ray.direction, true, MISS_DISTANCE);
    // A distance below MISS_DISTANCE marks a hit; only then is hit.surface dereferenced.
    if (hit.distance < MISS_DISTANCE) {
      const Primitive& surface = *hit.surface;
      Vector3 normal, color;
      surface.normalAt(ray.origin + hit.distance * ray.direction, normal);
      surface.getColor(color);
      TangentPair tangents;
      surface.tangentsAt(hit.uv, tangents);
      sampleTexture(hit.uv, surface.getTextureIndex());
    }
  }
}

// object takes ownership of the model, so m stays valid only as long as object does.
void prepareAndSearch(std::unique_ptr<ObjModel> model) {
  // The steps and constants of lumet's loading of its models.
  rayObjectLoader object(std::move(model));
  ObjModel& m = *object.model;
  // These steps run in lumet's order with its constants: a scale of 3, then facet normals, then
  // vertex normals with an angle of 45.
  unitizeModel(m);
  scaleModel(m, 3.0f);
  computeFacetNormals(m);
  glmVertexNormals(m, 45.0f);
  glmDraw(object);
  uint64_t grouped = 0;
  for (const ObjGroup* group = m.groups; group != nullptr; group = group->next) {
    grouped += group->triangleCount;
  }
  // Recounted from the groups after preparation: glmDraw must yield one triangle for each grouped
  // triangle.
  if (object.triangles.size() != grouped) broken("glmDraw did not make one triangle per triangle");
  for (const auto& triangle : object.triangles) {
    const int texture = triangle->getTextureIndex();
    // -1 means the triangle is untextured; any other index must name a loaded texture that has
    // pixels, since the renderer samples it.
    if (texture != -1 && (texture < 0 || static_cast<size_t>(texture) >= textures.size() ||
                          !textures[static_cast<size_t>(texture)]->hasPixels())) {
      broken("a triangle names a texture without pixels");
    }
  }
  searchTree(object);
}

}  // namespace

Outcome objReader(const std::string& bytes) {
  // The accepted model is dropped on return; only the reading and its checks run.
  std::unique_ptr<ObjModel> model;
  return readModel(bytes, model);
}

Outcome mtlReader(const std::string& bytes) {
  writeBytes(LIBRARY_FILE, bytes);
  ObjModel model;
  // The path is that of a model in models/, as though that model had named the library.
  model.path = MODEL_FILE;
  const Outcome outcome = outcomeOf(_glmReadMTL(model, LIBRARY_NAME));
  checkRefusal(outcome);
  if (outcome.refused) return outcome;
  // A read library starts with a material named default, so a count of zero is also a fault.
  if (model.materialCount == 0 || model.materials.size() != model.materialCount ||
      model.materials[0].name != "default") {
    broken("a read library lacks its default material");
  }
  for (uint32_t i = 0; i < model.materialCount; ++i) {
    // Names may repeat, and a lookup may return an earlier index but never one after i: with
    // default, a, a, the name at index 2 may find 1 or 2.
    if (_glmFindMaterial(model, model.materials[i].name) > i) {
      broken("a material's name finds a later material");
    }
  }
  return outcome;
}

Outcome modelPath(const std::string& bytes) {
  // The textures stay in the work folder, so they are written only once per folder.
  if (!std::filesystem::exists("textures/fuzz.png")) writeTextures();
  std::unique_ptr<ObjModel> model;
  const Outcome outcome = readModel(bytes, model);
  if (!outcome.refused) prepareAndSearch(std::move(model));
  // Runs whether or not the model was accepted, so no input's scene carries over to the next.
  resetSceneForTests();
  return outcome;
}

}  // namespace fuzzing
