#pragma once

#include "lumet/assets/obj_model.h"

namespace lumet {

// Centres the vertices on the origin and scales them so that the largest extent, measured
// as |max| + |min| per axis, becomes 2. Returns the scale factor used (1 for a model without
// vertices or whose vertices all lie at the origin, which are left as they are).
float unitizeModel(ObjModel& model);

// Multiplies every vertex by factor.
void scaleModel(ObjModel& model, float factor);

// One unit normal per triangle, from its corners in order, and each triangle's index to it.
void computeFacetNormals(ObjModel& model);

// Replaces the normals with smooth vertex normals that do not smooth across edges whose
// facets differ by angle degrees or more, and points every triangle corner at its normal.
// Computes the facet normals first if they are missing.
void glmVertexNormals(ObjModel& model, float angle);

}  // namespace lumet
