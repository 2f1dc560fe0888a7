// lumet: renders eleven copies of a textured model into a window and into image00000.bmp.

#include <cstdio>

#include "lumet/frame_writer.h"
#include "lumet/lumet_scene.h"
#include "raytrace/output_window.h"
#include "raytrace/render.h"
#include "raytrace/scene.h"
#include "raytrace/window_proc.h"

namespace {
constexpr int FRAME_NUMBER = 0;  // the one frame a run produces
constexpr int FRAME_COUNT = 10;  // frames the frame line reports
constexpr int FRAME_NAME_SIZE = 20;  // bytes of the frame file name buffer
}  // namespace

int main() {
  raytrace::leftButtonAction = lumet::renderWithSpheres;
  raytrace::deviceContext = raytrace::createMainWindow(lumet::FRAME_WIDTH, lumet::FRAME_HEIGHT);
  if (raytrace::deviceContext == nullptr) raytrace::showMessage("Couldn't create window", "ray");
  lumet::initSettings();
  lumet::loadModels();
  char* frameName = new char[FRAME_NAME_SIZE];
  lumet::clearScene();
  std::snprintf(frameName, FRAME_NAME_SIZE, "image%05d.bmp", FRAME_NUMBER);
  lumet::setUpScene();
  raytrace::transformToCamera();
  lumet::prepareModelTrees();
  raytrace::renderImage(lumet::FRAME_OUTPUT, frameName);
  std::printf("Frame %d of %d\n", FRAME_NUMBER, FRAME_COUNT);
  delete[] frameName;
  return 0;
}
