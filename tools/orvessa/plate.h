// A fin: a thin closed plate around a curved mid-surface. The mid-surface is a map of the unit
// square (s from the fin's root to its edge, t across the fin) into space; the plate is that
// surface moved by its half thickness to either side, with a rim joining the two along the
// square's border. A plate, unlike a single sheet, is lit correctly from either side.
#pragma once

#include "mesh.h"

#include <functional>

struct PlateShape {
  std::function<Vec3(double s, double t)> midSurface;
  std::function<double(double s, double t)> halfThickness;  // model units, > 0 everywhere
  int stepsS = 8;  // quads from root to edge
  int stepsT = 8;  // quads across
};

// Adds both faces (quads with texture coordinates and normals) and the rim (quads with texture
// coordinates only; the rim is too narrow for its normals to matter) to the current section.
// Texture coordinates: u from s, v from t (texture_span.h), the same on both faces.
void addPlate(Mesh& mesh, const PlateShape& shape);
