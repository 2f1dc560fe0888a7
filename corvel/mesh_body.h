#pragma once

// Reading a mesh file into a new body of the simulation.

#include <string>

#include "corvel/vector3.h"

namespace corvel {

// Reads fileName, builds a body with the given display-list name and inverse mass (at rest,
// orientation the identity, box to be filled by the caller) and appends it to the body list.
// On failure adds nothing and returns false with a message naming the file in error.
bool loadMeshBody(const std::string& fileName, unsigned listName, float inverseMass, std::string& error);

// The same with every vertex coordinate multiplied by the matching component of stretch
// (the ground of the scaling scene).
bool loadMeshBody(const std::string& fileName, unsigned listName, float inverseMass, const Vector3& stretch,
                  std::string& error);

}  // namespace corvel
