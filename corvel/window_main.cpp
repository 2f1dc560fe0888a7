// corvel: the rigid-body simulation live in a GLUT window. Every frame advances the simulation
// by one fixed step, draws every body and then resolves collisions, as fast as frames come.

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>
#include <string>

#include "collision_pass.h"
#include "frame_step.h"
#include "gl_scene.h"
#include "simulation_state.h"

namespace {

constexpr int WINDOW_X = 100;        // window position on the screen (pixels)
constexpr int WINDOW_Y = 100;
constexpr int WINDOW_WIDTH = 1024;   // initial client size (pixels)
constexpr int WINDOW_HEIGHT = 768;
constexpr double FIELD_OF_VIEW = 45.0;  // vertical, degrees
constexpr double NEAR_PLANE = 1.0;      // clipping distances (length units)
constexpr double FAR_PLANE = 1000.0;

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
  // The eye at (10, 0, -15) looks at the origin with +y up.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(10, 0, -15, 0, 0, 0, 0, 1, 0);
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
  glutInitWindowPosition(WINDOW_X, WINDOW_Y);
  glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
  glutCreateWindow("Corvel");
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutIdleFunc(display);
  std::string error;
  if (!setupScene(error)) {
    std::fprintf(stderr, "corvel: %s\n", error.c_str());
    return 1;
  }
  glutMainLoop();
  return 0;
}
