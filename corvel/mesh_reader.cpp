#include "mesh_reader.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Walks the text with formatted extraction (white space skipped before every item) and
// remembers enough to say where a failure happened.
class MeshParser {
 public:
  MeshParser(const std::string& text, const std::string& fileName)
      : text_(text), fileName_(fileName), in_(text) {}

  bool parse(MeshData& mesh, std::string& error);

 private:
  bool skipToCount(const char* block);
  bool readCount(const char* block, int& count);
  bool readVertices(int count, std::vector<Vector3>& vertices, int keywordLength, const char* what);
  bool readFaces(int count, const MeshData& mesh, std::vector<MeshFace>& faces);
  bool readKeyword(int length, const char* what, int index, int count);
  bool readFloat(float& value, const char* what, int index, int count);
  bool readIndex(int& value, const char* what, int index, int count);
  bool checkIndex(int oneBased, int size, const char* kind, int face);
  bool fail(std::streamoff at, const std::string& message);
  bool failItem(const char* what, int index, int count, const std::string& problem);
  std::streamoff skipSpace();
  int lineAt(std::streamoff at) const;
  std::string tokenAt(std::streamoff at) const;

  const std::string& text_;
  const std::string& fileName_;
  std::istringstream in_;
  std::string error_;
};

bool MeshParser::parse(MeshData& mesh, std::string& error) {
  int vertexCount = 0, normalCount = 0, faceCount = 0;
  bool ok = skipToCount("vertex") && readCount("vertex", vertexCount) &&
            readVertices(vertexCount, mesh.vertices, 1, "vertex") &&
            (vertexCount == 0 || skipToCount("normal")) && readCount("normal", normalCount) &&
            readVertices(normalCount, mesh.normals, 2, "normal") &&
            (normalCount == 0 || skipToCount("face")) && readCount("face", faceCount) &&
            readFaces(faceCount, mesh, mesh.faces);
  if (!ok) error = error_;
  return ok;
}

std::streamoff MeshParser::skipSpace() {
  in_ >> std::ws;
  const std::streamoff at = in_.tellg();
  return at < 0 ? static_cast<std::streamoff>(text_.size()) : at;
}

int MeshParser::lineAt(std::streamoff at) const {
  const auto end = text_.begin() + std::min<std::streamoff>(at, text_.size());
  return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
}

// The white-space delimited word at a position, for messages (cut short if long).
std::string MeshParser::tokenAt(std::streamoff at) const {
  std::string token;
  for (size_t i = at; i < text_.size() && !std::isspace(static_cast<unsigned char>(text_[i])); ++i) {
    if (token.size() == 20) return token + "...";
    token += text_[i];
  }
  return token;
}

bool MeshParser::fail(std::streamoff at, const std::string& message) {
  error_ = fileName_ + ":" + std::to_string(lineAt(at)) + ": " + message;
  return false;
}

bool MeshParser::failItem(const char* what, int index, int count, const std::string& problem) {
  const std::streamoff at = skipSpace();
  if (at >= static_cast<std::streamoff>(text_.size())) {
    return fail(at, std::string("the file ends inside ") + what + " " + std::to_string(index + 1) +
                        " of " + std::to_string(count) + " (truncated file?)");
  }
  return fail(at, std::string(what) + " " + std::to_string(index + 1) + ": " + problem + ", found \"" +
                      tokenAt(at) + "\"");
}

bool MeshParser::skipToCount(const char* block) {
  char c = 0;
  while (in_ >> c) {
    if (c == 'r') return true;
  }
  return fail(static_cast<std::streamoff>(text_.size()),
              std::string("the file ends before the ") + block +
                  " count (no header with an 'r' directly before the count)");
}

bool MeshParser::readCount(const char* block, int& count) {
  const std::streamoff at = skipSpace();
  if (at >= static_cast<std::streamoff>(text_.size())) {
    return fail(at, std::string("the file ends where the ") + block + " count should stand");
  }
  if (!(in_ >> count)) {
    in_.clear();
    return fail(at, std::string("the ") + block + " count is not a whole number in range: \"" + tokenAt(at) + "\"");
  }
  if (count < 0) return fail(at, std::string("the ") + block + " count is negative: " + std::to_string(count));
  return true;
}

bool MeshParser::readKeyword(int length, const char* what, int index, int count) {
  char c = 0;
  for (int i = 0; i < length; ++i) {
    if (!(in_ >> c)) return failItem(what, index, count, "");
  }
  return true;
}

bool MeshParser::readFloat(float& value, const char* what, int index, int count) {
  if (in_ >> value) return true;
  in_.clear();
  return failItem(what, index, count, "expected a number");
}

bool MeshParser::readIndex(int& value, const char* what, int index, int count) {
  if (in_ >> value) return true;
  in_.clear();
  return failItem(what, index, count, "expected a whole-number index");
}

bool MeshParser::readVertices(int count, std::vector<Vector3>& vertices, int keywordLength, const char* what) {
  // The count is not trusted for an allocation: every vertex takes at least four characters.
  vertices.reserve(std::min<size_t>(count, text_.size() / 4 + 1));
  for (int i = 0; i < count; ++i) {
    Vector3 v;
    if (!readKeyword(keywordLength, what, i, count) || !readFloat(v.x, what, i, count) ||
        !readFloat(v.y, what, i, count) || !readFloat(v.z, what, i, count)) {
      return false;
    }
    vertices.push_back(v);
  }
  return true;
}

bool MeshParser::checkIndex(int oneBased, int size, const char* kind, int face) {
  if (oneBased >= 1 && oneBased <= size) return true;
  const std::string range = size == 0 ? "there are none" : "valid are 1.." + std::to_string(size);
  const std::streamoff at = in_.tellg();
  return fail(at < 0 ? static_cast<std::streamoff>(text_.size()) : at,
              "face " + std::to_string(face + 1) + ": " + kind + " index " + std::to_string(oneBased) +
                  " is outside its array (" + range + ")");
}

bool MeshParser::readFaces(int count, const MeshData& mesh, std::vector<MeshFace>& faces) {
  const int vertexCount = static_cast<int>(mesh.vertices.size());
  const int normalCount = static_cast<int>(mesh.normals.size());
  faces.reserve(std::min<size_t>(count, text_.size() / 4 + 1));
  for (int i = 0; i < count; ++i) {
    MeshFace face;
    if (!readKeyword(1, "face", i, count)) return false;
    for (int corner = 0; corner < 3; ++corner) {
      int v = 0, n = 0;
      if (!readIndex(v, "face", i, count) || !readKeyword(2, "face", i, count) ||
          !readIndex(n, "face", i, count) || !checkIndex(v, vertexCount, "vertex", i) ||
          !checkIndex(n, normalCount, "normal", i)) {
        return false;
      }
      face.vertex[corner] = v - 1;
      face.normal[corner] = n - 1;
    }
    faces.push_back(face);
  }
  return true;
}

}  // namespace

bool parseMesh(const std::string& text, const std::string& fileName, MeshData& mesh, std::string& error) {
  mesh = MeshData{};
  MeshParser parser(text, fileName);
  return parser.parse(mesh, error);
}

bool readMeshFile(const std::string& fileName, MeshData& mesh, std::string& error) {
  std::ifstream file(fileName);
  if (!file) {
    const std::string reason = std::strerror(errno);
    std::cerr << " opening failed!" << std::endl;
    error = fileName + ": cannot open the mesh file (" + reason + ")";
    return false;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) {
    error = fileName + ": reading the mesh file failed";
    return false;
  }
  return parseMesh(contents.str(), fileName, mesh, error);
}
