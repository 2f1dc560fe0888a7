#pragma once

// Drawing a mesh file: compiling it into an OpenGL display list.

#include <string>

namespace corvel {

// Reads fileName and compiles display list listName: one triangle per face, each corner with
// its own normal, in file order. On failure compiles nothing and returns false with the
// message in error. Needs a current OpenGL context.
bool loadMeshDisplayList(const std::string& fileName, unsigned listName, std::string& error);

}  // namespace corvel
