#pragma once

namespace raytrace {

// Material coefficients as the scenes list them.
struct Material {
  float diffuse = 0.0f;          // diffuse coefficient
  float specular = 0.0f;         // weight of the highlight and the mirror-reflected colour
  float transparency = 0.0f;     // weight of the refracted colour; 0 is opaque
  float refractiveIndex = 0.0f;  // index of refraction of the inside
};

}  // namespace raytrace
