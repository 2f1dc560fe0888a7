// The body's mesh: rings of quads between the nose and the tail root, closed at both ends by
// a fan of triangles around a pole.
#pragma once

#include "mesh.h"

// Adds the body's vertices, texture coordinates and faces to the current section of `mesh`.
// Texture coordinates: u runs from the nose (0) to the tail root (just short of 1, see
// texture_span.h), v once around the section from the belly over the +z side, the back and
// the -z side back to the belly. The seam under the belly is the one place where v reaches 1,
// which the sampler wraps onto the belly's own row 0.
void addBody(Mesh& mesh);
