#include "corvel/gl_scene.h"

#include <GL/gl.h>

#include "corvel/constants.h"
#include "corvel/gl_mesh.h"
#include "corvel/scene.h"

namespace corvel {

namespace {

// One white directional light from (1, 2, 1) (w = 0), given while the modelview matrix is still
// the identity, plus a white ambient term; the vertex array state is on for the mesh pointers.
void setLightingState() {
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glShadeModel(GL_SMOOTH);
  glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_DIRECTION);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, white);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);
  glEnableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

bool setupScene(std::string& error) {
  setLightingState();
  return buildScene(loadMeshDisplayList, error);
}

}  // namespace corvel
