/*
 * Lists the five materials in the order the MTL library writes them; the three with an empty
 * texture name are written untextured.
 */
#include "materials.h"

std::vector<Material> fishMaterials() {
  return {
      {names::kScales, "body: scales on a blue back, a golden stripe and a pale belly",
       {0.20, 0.52, 0.68}, 60.0, names::kScaleTexture},
      {names::kFin, "fins and tail: golden rays fading to a pale edge",
       {0.95, 0.72, 0.25}, 20.0, names::kFinTexture},
      {names::kIris, "the ring of the eye", {0.92, 0.84, 0.52}, 200.0, ""},
      {names::kPupil, "the pupil, almost black", {0.04, 0.04, 0.07}, 400.0, ""},
      {names::kGlint, "the painted reflection on the pupil", {1.0, 1.0, 1.0}, 0.0, ""},
  };
}
