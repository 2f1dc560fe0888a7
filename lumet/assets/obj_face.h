#pragma once

#include <vector>

#include "lumet/assets/text_scanner.h"

namespace lumet {

// One vertex of a face as written: 1-based indices, -1 where the face's form carries none.
struct FaceVertex {
  int vertex = -1;    // into the vertices
  int texCoord = -1;  // into the texture coordinates
  int normal = -1;    // into the normals
  bool hasTexCoord = false;  // the face's form carries a texture-coordinate index
  bool hasNormal = false;    // the face's form carries a normal index
  int line = 0;       // line of the file the vertex was read from, for messages
};

// Reads the vertices of one face, the scanner standing just after its keyword. The first
// vertex decides the form of the whole face (v//n, v/t/n, v/t or v); the face ends at the
// first thing that does not start a vertex, which stays in the text for the next statement.
// Refuses the file through the scanner, naming the line and the text, when a vertex is not in
// the face's form or the face has fewer than three vertices; false then. face is cleared first.
bool readFace(TextScanner& scanner, std::vector<FaceVertex>& face);

}  // namespace lumet
