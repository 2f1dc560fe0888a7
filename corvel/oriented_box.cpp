/*
 * Resets a box's body and world axes to the unit x, y and z axes.
 */
#include "corvel/oriented_box.h"

namespace corvel {

void setUnitAxes(OrientedBox& box) {
  const Vector3 unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int k = 0; k < 3; ++k) {
    box.bodyAxes[k] = unit[k];
    box.worldAxes[k] = unit[k];
  }
}

}  // namespace corvel
