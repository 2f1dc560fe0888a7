#pragma once

// Writes ray's camera, light and shading values into the global settings.
void initSettings();

// Appends ray's five spheres to the object list, without emptying it first.
void buildScene();

// Settings, scene, camera transformation, then the picture rendered into "picture.bmp".
// Runs at start-up and again on a left-button press, which adds five more spheres.
void renderPicture();
