#include "lumet/assets/obj_reader.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "lumet/assets/mtl_reader.h"
#include "lumet/assets/obj_face.h"

namespace lumet {

namespace {

const char* const DEFAULT_GROUP = "default";  // group of the faces before the first "g"

// A new empty group with material 0 at the head of the list.
ObjGroup* addGroup(ObjModel& model, const std::string& name) {
  auto group = std::make_unique<ObjGroup>();
  group->name = name;
  group->next = model.groups;
  model.groups = group.get();
  model.groupStorage.push_back(std::move(group));
  ++model.groupCount;
  return model.groups;
}

// The groups by name, beside the list: a file of many groups must not be searched from the
// list's head at every "g" (a quadratic time that a 1 MB file stretches to minutes). Names
// are unique in the list, so the index finds what findGroup finds.
using GroupIndex = std::unordered_map<std::string, ObjGroup*>;

GroupIndex indexGroups(const ObjModel& model) {
  GroupIndex index;
  for (ObjGroup* group = model.groups; group != nullptr; group = group->next) {
    index.emplace(group->name, group);
  }
  return index;
}

ObjGroup* findIndexedGroup(const GroupIndex& index, const std::string& name) {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

ObjGroup* findOrAddGroup(ObjModel& model, GroupIndex& index, const std::string& name) {
  ObjGroup* group = findIndexedGroup(index, name);
  return group != nullptr ? group : index[name] = addGroup(model, name);
}

// Reads up to `count` floats into values, stopping at the first that does not convert; the
// values after that stay in the text and are skipped as statements of their own.
void readFloats(TextScanner& scanner, float* values, int count) {
  for (int i = 0; i < count && scanner.readFloat(values[i]); ++i) {
  }
}

// The next element of a 1-based array filled by the second pass. The first pass counted the
// statements line by line; a statement the second pass meets in a line the first pass
// skipped must not write past the count: null then, and the file refused.
template <typename Element>
Element* nextSlot(TextScanner& scanner, std::vector<Element>& array, uint32_t& next,
                  uint32_t count, const char* what) {
  if (next > count) {
    scanner.fail(scanner.line(), "more %s than the first pass counted.\n", what);
    return nullptr;
  }
  return &array[next++];
}

void readVector(TextScanner& scanner, Vector3& v) {
  float xyz[3] = {v.x, v.y, v.z};
  readFloats(scanner, xyz, 3);
  v = {xyz[0], xyz[1], xyz[2]};
}

// Where the second pass puts the next element of each kind.
struct NextElements {
  uint32_t vertex = 1, normal = 1, texCoord = 1;  // 1-based
  uint32_t triangle = 0;
};

// A "v", "vn" or "vt" statement of the second pass (kind: the keyword's second character):
// its numbers into the next element of its array.
void readElement(ObjModel& model, TextScanner& scanner, char kind, NextElements& next) {
  if (kind == '\0') {
    Vector3* v = nextSlot(scanner, model.vertices, next.vertex, model.vertexCount, "vertices");
    if (v != nullptr) readVector(scanner, *v);
  } else if (kind == 'n') {
    Vector3* n = nextSlot(scanner, model.normals, next.normal, model.normalCount, "normals");
    if (n != nullptr) readVector(scanner, *n);
  } else if (kind == 't') {
    TexCoord* t = nextSlot(scanner, model.texCoords, next.texCoord, model.texCoordCount,
                           "texture coordinates");
    if (t == nullptr) return;
    float uv[2] = {t->u, t->v};
    readFloats(scanner, uv, 2);
    *t = {uv[0], uv[1]};
  } else {
    scanner.skipRestOfLine();
  }
}

// Elements the second pass has read before a face: the base of its relative indices.
struct ReadSoFar {
  uint32_t vertices, texCoords, normals;
};

// The 1-based index a face's index stands for: a negative one counts back from the last
// element read so far (-1 is the last). Ends the program, naming the index as written,
// unless the result is within 1..count.
int resolveIndex(TextScanner& scanner, const FaceVertex& corner, int index,
                 uint32_t readSoFar, uint32_t count, const char* what, const char* plural) {
  const long long absolute = index < 0 ? static_cast<long long>(readSoFar) + 1 + index : index;
  if (absolute < 1 || absolute > count) {
    scanner.fail(corner.line, "%s index %d is out of range; the file has %u %s.\n", what, index,
                 count, plural);
    return index;
  }
  return static_cast<int>(absolute);
}

// Resolves every index of the face; false, with the file refused, if one is out of range.
bool resolveFace(const ObjModel& model, TextScanner& scanner, const ReadSoFar& read,
                 std::vector<FaceVertex>& face) {
  for (FaceVertex& corner : face) {
    corner.vertex = resolveIndex(scanner, corner, corner.vertex, read.vertices, model.vertexCount,
                                 "vertex", "vertices");
    if (corner.hasTexCoord) {
      corner.texCoord = resolveIndex(scanner, corner, corner.texCoord, read.texCoords,
                                     model.texCoordCount, "texture coordinate", "texture coordinates");
    }
    if (corner.hasNormal) {
      corner.normal = resolveIndex(scanner, corner, corner.normal, read.normals, model.normalCount,
                                   "normal", "normals");
    }
  }
  return !scanner.failed();
}

// Sets one corner of a triangle to a face vertex; indices the face's form lacks stay -1.
void setCorner(ObjTriangle& triangle, int corner, const FaceVertex& vertex) {
  triangle.vertexIndex[corner] = vertex.vertex;
  if (vertex.hasTexCoord) triangle.texCoordIndex[corner] = vertex.texCoord;
  if (vertex.hasNormal) triangle.normalIndex[corner] = vertex.normal;
}

// Splits a face into the fan (1, 2, 3), (1, 3, 4), ... and appends the triangles to the
// model and to the group.
void addFace(ObjModel& model, TextScanner& scanner, ObjGroup& group,
             const std::vector<FaceVertex>& face, uint32_t& nextTriangle) {
  for (std::size_t last = 2; last < face.size(); ++last) {
    if (nextTriangle >= model.triangleCount) {
      scanner.fail(scanner.line(), "more triangles than the first pass counted.\n");
      return;
    }
    if (group.triangleCount >= group.triangleIndices.size()) {
      scanner.fail(scanner.line(), "more triangles in group \"%s\" than the first pass counted.\n",
                   group.name.c_str());
      return;
    }
    ObjTriangle& triangle = model.triangles[nextTriangle];
    triangle = ObjTriangle{};
    setCorner(triangle, 0, face[0]);
    setCorner(triangle, 1, face[last - 1]);
    setCorner(triangle, 2, face[last]);
    group.triangleIndices[group.triangleCount++] = nextTriangle++;
  }
}

}  // namespace

ObjGroup* findGroup(const ObjModel& model, const std::string& name) {
  for (ObjGroup* group = model.groups; group != nullptr; group = group->next) {
    if (group->name == name) return group;
  }
  return nullptr;
}

void _glmFirstPass(ObjModel& model, TextScanner& scanner) {
  scanner.setReporter("_glmFirstPass");
  GroupIndex groups = indexGroups(model);
  ObjGroup* group = findOrAddGroup(model, groups, DEFAULT_GROUP);
  uint32_t vertices = 0, normals = 0, texCoords = 0, triangles = 0;
  std::vector<FaceVertex> face;
  std::string token;
  while (scanner.readToken(token)) {
    switch (token[0]) {
      case 'v':
        if (token[1] == '\0') {
          ++vertices;
        } else if (token[1] == 'n') {
          ++normals;
        } else if (token[1] == 't') {
          ++texCoords;
        } else {
          scanner.fail(ReadError{MessageStream::Output,
                                 "_glmFirstPass(): Unknown token \"" + token + "\".\n",
                                 scanner.fileName(), scanner.line()});
        }
        scanner.skipRestOfLine();
        break;
      case 'm':
        model.materialLibrary = scanner.firstWordOfRestOfLine();
        if (std::optional<ReadError> error = _glmReadMTL(model, model.materialLibrary)) {
          scanner.fail(std::move(*error));
        }
        break;
      case 'g':
        group = findOrAddGroup(model, groups, scanner.firstWordOfRestOfLine());
        break;
      case 'f': {
        if (!readFace(scanner, face)) break;
        const uint32_t count = static_cast<uint32_t>(face.size() - 2);
        triangles += count;
        group->triangleCount += count;
        break;
      }
      default:  // "#", "u" (usemtl) and the rest
        scanner.skipRestOfLine();
        break;
    }
  }
  model.vertexCount = vertices;
  model.normalCount = normals;
  model.texCoordCount = texCoords;
  model.triangleCount = triangles;
  for (ObjGroup* each = model.groups; each != nullptr; each = each->next) {
    each->triangleIndices.assign(each->triangleCount, 0);
    each->triangleCount = 0;
  }
}

void objSecondPass(ObjModel& model, TextScanner& scanner) {
  scanner.setReporter("objSecondPass");
  const GroupIndex groups = indexGroups(model);
  const MaterialIndex materials = indexMaterials(model);
  ObjGroup* group = findIndexedGroup(groups, DEFAULT_GROUP);
  uint32_t material = 0;
  NextElements next;
  std::vector<FaceVertex> face;
  std::string token;
  while (scanner.readToken(token)) {
    switch (token[0]) {
      case 'v':
        readElement(model, scanner, token[1], next);
        break;
      case 'g': {
        const int line = scanner.line();
        const std::string name = scanner.firstWordOfRestOfLine();
        ObjGroup* named = findIndexedGroup(groups, name);
        if (named == nullptr) {
          scanner.fail(line, "group \"%s\" was not seen by the first pass.\n", name.c_str());
          break;
        }
        group = named;
        group->materialIndex = material;
        break;
      }
      case 'u':
        material = findMaterial(materials, scanner.firstWordOfRestOfLine());
        group->materialIndex = material;
        break;
      case 'f':
        if (readFace(scanner, face) &&
            resolveFace(model, scanner, {next.vertex - 1, next.texCoord - 1, next.normal - 1}, face)) {
          addFace(model, scanner, *group, face, next.triangle);
        }
        break;
      default:  // "#", "m", "s", "o" and the rest
        scanner.skipRestOfLine();
        break;
    }
  }
}

ReadResult<std::unique_ptr<ObjModel>> readObjModel(const std::string& path) {
  ReadResult<std::unique_ptr<ObjModel>> result;
  std::string text;
  if (!readTextFile(path, text)) {
    result.error = ReadError{MessageStream::Error,
                             "glmReadOBJ() failed: can't open data file \"" + path + "\".\n", path, 0};
    return result;
  }
  auto model = std::make_unique<ObjModel>();
  model->path = path;
  TextScanner scanner(std::move(text), path);
  _glmFirstPass(*model, scanner);
  if (scanner.failed()) {
    result.error = scanner.error();
    return result;
  }
  // Every array at its final size, once; the passes agree on the counts or the second refuses
  // the file before writing past them.
  model->vertices.assign(model->vertexCount + 1, Vector3{});
  model->triangles.assign(model->triangleCount, ObjTriangle{});
  if (model->normalCount != 0) model->normals.assign(model->normalCount + 1, Vector3{});
  if (model->texCoordCount != 0) model->texCoords.assign(model->texCoordCount + 1, TexCoord{});
  scanner.rewind();
  objSecondPass(*model, scanner);
  if (scanner.failed()) {
    result.error = scanner.error();
    return result;
  }
  result.value = std::move(model);
  return result;
}

std::unique_ptr<ObjModel> glmReadOBJ(const std::string& path) {
  ReadResult<std::unique_ptr<ObjModel>> result = readObjModel(path);
  if (!result.ok()) endProgram(*result.error);
  return std::move(result.value);
}

}  // namespace lumet
