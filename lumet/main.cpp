// lumet: renders eleven copies of a textured model into a window and into image00000.bmp.

#include <cstdio>

#include "frame_writer.h"
#include "lumet_scene.h"
#include "output_window.h"
#include "render.h"
#include "scene.h"
#include "window_proc.h"

namespace {
constexpr int FRAME_NUMBER = 0;  // the one frame a run produces
constexpr int FRAME_COUNT = 10;  // frames the frame line reports
constexpr int FRAME_NAME_SIZE = 20;  // bytes of the frame file name buffer
}  // namespace

int main() {
  leftButtonAction = renderWithSpheres;
  deviceContext = createMainWindow(FRAME_WIDTH, FRAME_HEIGHT);
  if (deviceContext == nullptr) showMessage("Couldn't create window", "ray");
  initSettings();
  loadModels();
  char* frameName = new char[FRAME_NAME_SIZE];
  clearScene();
  std::snprintf(frameName, FRAME_NAME_SIZE, "image%05d.bmp", FRAME_NUMBER);
  setUpScene();
  transformToCamera();
  prepareModelTrees();
  renderImage(FRAME_OUTPUT, frameName);
  std::printf("Frame %d of %d\n", FRAME_NUMBER, FRAME_COUNT);
  delete[] frameName;
  return 0;
}
