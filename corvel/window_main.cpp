// corvel: the rigid-body simulation live in a GLUT window. Every frame advances the simulation
// by one fixed step, draws every body and then resolves collisions, as fast as frames come.

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>
#include <string>

#include "corvel/collision_pass.h"
#include "corvel/constants.h"
#include "corvel/frame_step.h"
#include "corvel/gl_scene.h"
#include "corvel/simulation_state.h"

namespace corvel {
namespace {

// The mesh in a display list is in mesh-file coordinates; moving its centroid to the origin
// before the body's rotation and position makes the picture coincide with the simulated body.
void drawBody(const RigidBody& body) {
  glPushMatrix();
  glTranslatef(body.position.x, body.position.y, body.position.z);
  glMultMatrixf(toGlMatrix(body.orientation).data());
  glTranslatef(-body.meshCentroid.x, -body.meshCentroid.y, -body.meshCentroid.z);
  glCallList(body.displayList);
  glPopMatrix();
}

// The display and idle callback: one frame. The picture shows the bodies after this frame's
// step and before its collision impulses, which act on the next step.
void display() {
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
  for (auto& body : simulation.bodies) {
    stepBody(*body);
    drawBody(*body);
  }
  collideAll();
  glutSwapBuffers();
}

void reshape(int width, int height) {
  if (height == 0) height = 1;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(0, 0, width, height);
  gluPerspective(FIELD_OF_VIEW, static_cast<float>(width) / static_cast<float>(height), NEAR_PLANE, FAR_PLANE);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(EYE_POSITION.x, EYE_POSITION.y, EYE_POSITION.z, LOOK_AT.x, LOOK_AT.y, LOOK_AT.z,
            UP_DIRECTION.x, UP_DIRECTION.y, UP_DIRECTION.z);
}

}  // namespace
}  // namespace corvel

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowPosition(corvel::WINDOW_X, corvel::WINDOW_Y);
  glutInitWindowSize(corvel::WINDOW_WIDTH, corvel::WINDOW_HEIGHT);
  glutCreateWindow("Corvel");
  glutDisplayFunc(corvel::display);
  glutReshapeFunc(corvel::reshape);
  glutIdleFunc(corvel::display);
  std::string error;
  if (!corvel::setupScene(error)) {
    std::fprintf(stderr, "corvel: %s\n", error.c_str());
    return 1;
  }
  glutMainLoop();
  return 0;
}
