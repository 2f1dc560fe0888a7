#pragma once

#include "ray/spheres.h"

namespace ray {

// Writes ray's camera, light and shading values into the global settings.
void initSettings();

// Settings, scene, camera transformation, then the picture rendered into "picture.bmp".
// Runs at start-up and again on a left-button press, which adds five more spheres.
void renderPicture();

}  // namespace ray
