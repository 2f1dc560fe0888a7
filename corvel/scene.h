#pragma once

// The fixed scene: 60 cubes at rest in four clusters stacked above one another, 30 more thrown
// at them along −z, and the immovable ground.

#include <string>

#include "corvel/constants.h"

namespace corvel {

// Compiles a mesh file into the display list of the given name; false with a message on
// failure. The window passes its OpenGL loader; the headless driver passes none.
using DisplayListLoader = bool (*)(const std::string& fileName, unsigned listName, std::string& error);

// Adds one cube displaced by (dx, dy, dz) from where its mesh file puts it, with the next
// display-list name (body count + 1).
bool addCube(float dx, float dy, float dz, DisplayListLoader loader, std::string& error);

// One pair record per pair of bodies (j outer, k inner), each with its first separating face
// of the second body cached if there is one.
void createPairContacts();

// Builds the whole scene into the (empty) simulation state and switches gravity on last.
// Stops at the first mesh that cannot be read or built, returning false with the message.
bool buildScene(DisplayListLoader loader, std::string& error);

// The scene for measuring how the simulation scales: `copies` copies of the 90 cubes side by
// side along x, SCENE_COPY_SPACING apart, over one ground stretched along x to `copies` times
// its width (the cubes first, copy by copy, then the ground). One copy is the scene itself.
bool buildSceneCopies(int copies, DisplayListLoader loader, std::string& error);

}  // namespace corvel
