// Writes a Mesh as Wavefront OBJ text.
#pragma once

#include "mesh.h"

#include <string>

struct ObjHeader {
  std::string objectName;       // the "o" statement
  std::string materialLibrary;  // the "mtllib" statement, a file name beside the OBJ
  std::vector<std::string> comments;  // leading "#" lines, one entry a line
};

// The whole file: comments, mtllib, o, v, vt, vn, then each section's g, usemtl, s and faces.
// Every line stays under 100 characters except face lines, whose length follows their
// corner count. One normal is written per vertex that a face with normals uses: the
// normalised sum of the area normals of all faces around the vertex.
std::string writeObj(const Mesh& mesh, const ObjHeader& header);
