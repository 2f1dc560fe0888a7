#pragma once

// Reader of the mesh files: a counted subset of the Wavefront OBJ text format.
//
// The file holds three blocks, vertices, normals and triangles, each introduced by a header
// whose first 'r' stands directly before the block's count ("# points, number 8"):
//   1. skip characters up to and including the first 'r'; read the vertex count V;
//   2. V times: one keyword character (v), then three floats x y z;
//   3. if V > 0, skip up to and including the next 'r'; read the normal count N;
//   4. N times: two keyword characters (vn), then three floats;
//   5. if N > 0, skip up to and including the next 'r'; read the face count F;
//   6. F times: one keyword character (f), then for each of three corners a 1-based vertex
//      index, two characters (the slashes of v//vn) and a 1-based normal index.
// White space between items is skipped; keyword letters and slashes are taken as characters
// whatever they are. An empty block's following count is read at once, without another scan.
//
// Nothing read is trusted: a header scan that reaches the end, a count that does not parse or
// is negative, a block cut short and an index outside its array all stop the reader with a
// message naming the file, the line and what is wrong.

#include <string>
#include <vector>

#include "corvel/mesh_face.h"
#include "corvel/vector3.h"

namespace corvel {

struct MeshData {
  std::vector<Vector3> vertices;  // positions in file order (mesh-file coordinates)
  std::vector<Vector3> normals;   // normals in file order
  std::vector<MeshFace> faces;    // triangles in file order, indices 0-based
};

// Reads fileName (relative to the current directory). A file that cannot be opened writes
// " opening failed!" and a line end to standard error, as the program always has; every
// failure also leaves a message in error ("cube.obj:3: ...") and returns false.
bool readMeshFile(const std::string& fileName, MeshData& mesh, std::string& error);

// Reads the mesh from text already in memory; fileName only names it in messages.
bool parseMesh(const std::string& text, const std::string& fileName, MeshData& mesh, std::string& error);

}  // namespace corvel
