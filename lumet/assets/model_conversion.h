#pragma once

#include "lumet/assets/ray_object_loader.h"

namespace lumet {

// Makes one Triangle per model triangle (groups newest first, each group's triangles in file
// order) with its corner normals, texture coordinates, the group material's ambient colour
// and texture, stores them in the model object and builds its box tree. Loads each textured
// group's texture anew. Returns the same object.
rayObjectLoader& glmDraw(rayObjectLoader& object);

}  // namespace lumet
