/*
 * Parses a text mesh made of three counted blocks (vertices, normals, faces), each count found
 * after a header character 'r'. A MeshCursor carries one stream over the whole text and records
 * the first failure as "file:line: message". Every reader returns false on failure, so
 * parseBlocks's && chain stops at the first one. Face indices are 1-based in the file, checked
 * against the arrays already read, and stored 0-based. readMeshFile loads the whole file into a
 * string before parsing.
 */
#include "corvel/mesh_reader.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace corvel {

namespace {

// Where the reader stands in the text. Extraction is formatted, so white space before every
// item is skipped; the text is kept to say where a failure happened.
struct MeshCursor {
  const std::string& text;      // the whole file
  const std::string& fileName;  // names the file in messages
  // Holds its own copy of text, so positions from tellg index text directly.
  std::istringstream in;        // reads text
  std::string error;            // the first failure, "file:line: what"
};

// At the end of the text tellg gives −1; it is mapped to text.size() so that callers detect the
// end by comparing with the length.
std::streamoff skipSpace(MeshCursor& c) {
  c.in >> std::ws;
  const std::streamoff at = c.in.tellg();
  return at < 0 ? static_cast<std::streamoff>(c.text.size()) : at;
}

int lineAt(const MeshCursor& c, std::streamoff at) {
  const auto end = c.text.begin() + std::min<std::streamoff>(at, c.text.size());
  return 1 + static_cast<int>(std::count(c.text.begin(), end, '\n'));
}

// The white-space delimited word at a position, for messages (cut short if long).
std::string tokenAt(const MeshCursor& c, std::streamoff at) {
  std::string token;
  for (size_t i = at; i < c.text.size() && !std::isspace(static_cast<unsigned char>(c.text[i])); ++i) {
    // A 25-character word is shown as its first 20 characters followed by "...".
    if (token.size() == 20) return token + "...";
    token += c.text[i];
  }
  return token;
}

bool fail(MeshCursor& c, std::streamoff at, const std::string& message) {
  c.error = c.fileName + ":" + std::to_string(lineAt(c, at)) + ": " + message;
  return false;
}

// The index is 0-based and reported 1-based, so index 0 of 5 reads "vertex 1 of 5"; running out of
// text is reported apart from a bad word.
bool failItem(MeshCursor& c, const char* what, int index, int count, const std::string& problem) {
  const std::streamoff at = skipSpace(c);
  if (at >= static_cast<std::streamoff>(c.text.size())) {
    return fail(c, at, std::string("the file ends inside ") + what + " " + std::to_string(index + 1) +
                        " of " + std::to_string(count) + " (truncated file?)");
  }
  return fail(c, at, std::string(what) + " " + std::to_string(index + 1) + ": " + problem + ", found \"" +
                      tokenAt(c, at) + "\"");
}

// Formatted char reads skip white space; any 'r' ends the search, even one inside a longer word,
// and the count is then read from what follows.
bool skipToCount(MeshCursor& c, const char* block) {
  char ch = 0;
  while (c.in >> ch) {
    if (ch == 'r') return true;
  }
  return fail(c, static_cast<std::streamoff>(c.text.size()),
              std::string("the file ends before the ") + block +
                  " count (no header with an 'r' directly before the count)");
}

// Extraction into int fails on a non-number or an out-of-range value; clear() lets skipSpace and
// tellg still work for the message.
bool readCount(MeshCursor& c, const char* block, int& count) {
  const std::streamoff at = skipSpace(c);
  if (at >= static_cast<std::streamoff>(c.text.size())) {
    return fail(c, at, std::string("the file ends where the ") + block + " count should stand");
  }
  if (!(c.in >> count)) {
    c.in.clear();
    return fail(c, at, std::string("the ") + block + " count is not a whole number in range: \"" + tokenAt(c, at) + "\"");
  }
  if (count < 0) return fail(c, at, std::string("the ") + block + " count is negative: " + std::to_string(count));
  return true;
}

// Consumes exactly length non-space characters without checking which they are: 1 for vertex and
// face lines, 2 for normal lines and for the separator between a corner's two indices.
bool readKeyword(MeshCursor& c, int length, const char* what, int index, int count) {
  char ch = 0;
  for (int i = 0; i < length; ++i) {
    if (!(c.in >> ch)) return failItem(c, what, index, count, "");
  }
  return true;
}

bool readFloat(MeshCursor& c, float& value, const char* what, int index, int count) {
  // clear() after a failed extraction keeps the stream usable so failItem can locate the bad word.
  if (c.in >> value) return true;
  c.in.clear();
  return failItem(c, what, index, count, "expected a number");
}

bool readIndex(MeshCursor& c, int& value, const char* what, int index, int count) {
  if (c.in >> value) return true;
  c.in.clear();
  return failItem(c, what, index, count, "expected a whole-number index");
}

bool readVertices(MeshCursor& c, int count, std::vector<Vector3>& vertices, int keywordLength, const char* what) {
  // The count is not trusted for an allocation: every vertex takes at least four characters.
  vertices.reserve(std::min<size_t>(count, c.text.size() / 4 + 1));
  for (int i = 0; i < count; ++i) {
    Vector3 v;
    if (!readKeyword(c, keywordLength, what, i, count) || !readFloat(c, v.x, what, i, count) ||
        !readFloat(c, v.y, what, i, count) || !readFloat(c, v.z, what, i, count)) {
      return false;
    }
    vertices.push_back(v);
  }
  return true;
}

bool checkIndex(MeshCursor& c, int oneBased, int size, const char* kind, int face) {
  // With size 8, index 9 fails with "valid are 1..8"; with size 0 every index fails with "there
  // are none". The position is just after the index read.
  if (oneBased >= 1 && oneBased <= size) return true;
  const std::string range = size == 0 ? "there are none" : "valid are 1.." + std::to_string(size);
  const std::streamoff at = c.in.tellg();
  return fail(c, at < 0 ? static_cast<std::streamoff>(c.text.size()) : at,
              "face " + std::to_string(face + 1) + ": " + kind + " index " + std::to_string(oneBased) +
                  " is outside its array (" + range + ")");
}

bool readFaces(MeshCursor& c, int count, const MeshData& mesh, std::vector<MeshFace>& faces) {
  const int vertexCount = static_cast<int>(mesh.vertices.size());
  const int normalCount = static_cast<int>(mesh.normals.size());
  faces.reserve(std::min<size_t>(count, c.text.size() / 4 + 1));
  for (int i = 0; i < count; ++i) {
    MeshFace face;
    if (!readKeyword(c, 1, "face", i, count)) return false;
    for (int corner = 0; corner < 3; ++corner) {
      int v = 0, n = 0;
      // Both indices of a corner are read before either is checked, and the normal index is
      // checked against the normals block too.
      if (!readIndex(c, v, "face", i, count) || !readKeyword(c, 2, "face", i, count) ||
          !readIndex(c, n, "face", i, count) || !checkIndex(c, v, vertexCount, "vertex", i) ||
          !checkIndex(c, n, normalCount, "normal", i)) {
        return false;
      }
      face.vertex[corner] = v - 1;
      face.normal[corner] = n - 1;
    }
    faces.push_back(face);
  }
  return true;
}

// The three counted blocks in order: vertices, normals, faces.
bool parseBlocks(MeshCursor& c, MeshData& mesh) {
  int vertexCount = 0, normalCount = 0, faceCount = 0;
  return skipToCount(c, "vertex") && readCount(c, "vertex", vertexCount) &&
            readVertices(c, vertexCount, mesh.vertices, 1, "vertex") &&
            (vertexCount == 0 || skipToCount(c, "normal")) && readCount(c, "normal", normalCount) &&
            readVertices(c, normalCount, mesh.normals, 2, "normal") &&
            (normalCount == 0 || skipToCount(c, "face")) && readCount(c, "face", faceCount) &&
            readFaces(c, faceCount, mesh, mesh.faces);
}

}  // namespace

bool parseMesh(const std::string& text, const std::string& fileName, MeshData& mesh, std::string& error) {
  // mesh is reset first; on failure it keeps whatever blocks were read before the error.
  mesh = MeshData{};
  MeshCursor cursor{text, fileName, std::istringstream(text), {}};
  if (parseBlocks(cursor, mesh)) return true;
  error = cursor.error;
  return false;
}

bool readMeshFile(const std::string& fileName, MeshData& mesh, std::string& error) {
  // A folder opens as a stream on some systems but reads as nothing.
  std::error_code ignored;
  // The error_code form does not throw; when the check fails the name is treated as not a folder.
  const bool isFolder = std::filesystem::is_directory(fileName, ignored);
  std::ifstream file;
  if (!isFolder) file.open(fileName);
  if (isFolder || !file) {
    const std::string reason = isFolder ? "it is a folder" : std::strerror(errno);
    // Besides the message in error, a short notice goes to standard error.
    std::cerr << " opening failed!" << std::endl;
    error = fileName + ": cannot open the mesh file (" + reason + ")";
    return false;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  // bad() catches a read error during the copy; an empty file is not an error here and fails later
  // in parsing.
  if (file.bad()) {
    error = fileName + ": reading the mesh file failed";
    return false;
  }
  return parseMesh(contents.str(), fileName, mesh, error);
}

}  // namespace corvel
