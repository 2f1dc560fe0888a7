// ray: renders five reflecting spheres into a window and into "picture.bmp".

#include "ray/ray_scene.h"
#include "raytrace/output_window.h"
#include "raytrace/window_proc.h"

int main() {
  raytrace::leftButtonAction = ray::renderPicture;
  raytrace::deviceContext = raytrace::createMainWindow(800, 800);
  if (raytrace::deviceContext == nullptr) raytrace::showMessage("Couldn't create window", "ray");
  ray::renderPicture();
  return 0;
}
