// ray: renders five reflecting spheres into a window and into "picture.bmp".

#include "output_window.h"
#include "ray_scene.h"
#include "window_proc.h"

int main() {
  leftButtonAction = renderPicture;
  deviceContext = createMainWindow(800, 800);
  if (deviceContext == nullptr) showMessage("Couldn't create window", "ray");
  renderPicture();
  return 0;
}
