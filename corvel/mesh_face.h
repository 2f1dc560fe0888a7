#pragma once

namespace corvel {

// One triangle of a mesh as the mesh files give it.
struct MeshFace {
  int vertex[3] = {0, 0, 0};  // 0-based vertex index of corners 1, 2, 3
  int normal[3] = {0, 0, 0};  // 0-based normal index of corners 1, 2, 3 (drawing only)
};

}  // namespace corvel
