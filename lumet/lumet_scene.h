#pragma once

#include "raytrace/primitive.h"
#include "raytrace/render.h"

namespace lumet {

using raytrace::Primitive;
using raytrace::RenderOutput;

class rayObjectLoader;

// Number of model copies in the scene.
constexpr int MODEL_COUNT = 11;

// The eleven model objects, filled by loadModels and never changed afterwards.
extern rayObjectLoader* models[MODEL_COUNT];

// Writes lumet's camera, light and shading values into the global settings.
void initSettings();

// Reads the model eleven times, each copy into its own model object, and prepares it:
// centred, scaled to 6 units along its largest extent, with smooth vertex normals.
void loadModels();

// Releases every object in the list, empties it and resets the settings.
void clearScene();

// Sets the camera, turns every model into triangles with its box tree, appends the models
// to the object list and turns and moves each into its place.
void setUpScene();

// Builds the box trees that the last turns and moves left out of date, the eleven spread over
// the processors, so that the render finds them ready.
void prepareModelTrees();

// Turns object by angle degrees about the axis (x, y, z) through the origin, counter-clockwise
// seen from the axis' tip. The axis must be of unit length; an angle of exactly 0 does nothing.
void rotateAboutAxis(Primitive& object, float angle, float x, float y, float z);

// What a left-button press does in lumet: settings reset, ray's five spheres appended to the
// models already in the list, camera transformation, and the picture into "picture.bmp".
void renderWithSpheres();

// lumet's picture: 800 by 300 pixels, written by the frame writer.
extern const RenderOutput FRAME_OUTPUT;

}  // namespace lumet
