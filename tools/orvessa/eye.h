// An eye: a shallow dome set into the side of the head (the iris), closed at its crown by a
// flat polygon (the pupil), with a small polygon floating just above the pupil (the glint, a
// painted reflection that keeps the eye lively under any light).
#pragma once

#include "mesh.h"

// Where an eye sits: the centre of its sphere and the frame of its axis.
struct EyeFrame {
  Vec3 centre;
  Vec3 axis;   // outward, unit
  Vec3 right;  // unit, perpendicular to axis
  Vec3 up;     // unit, axis x right, the side of the eye toward the fish's back
};

// The eye on side +1 (+z) or -1 (-z) of the head.
EyeFrame eyeFrame(int side);

void addIris(Mesh& mesh, const EyeFrame& eye);   // quads with normals, no texture
void addPupil(Mesh& mesh, const EyeFrame& eye);  // one polygon, bare vertex indices
void addGlint(Mesh& mesh, const EyeFrame& eye);  // one polygon, bare vertex indices
