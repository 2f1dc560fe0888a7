#pragma once

namespace ray {

// Appends ray's five spheres to the object list, without emptying it first. lumet appends
// the same five on a left-button press.
void buildScene();

}  // namespace ray
