#pragma once

// The scene set-up of the window: fixed lighting state, then the scene with display lists.

#include <string>

namespace corvel {

// Needs the window's OpenGL context to be current. False with a message when a mesh file
// cannot be read.
bool setupScene(std::string& error);

}  // namespace corvel
