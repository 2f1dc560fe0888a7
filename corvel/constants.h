#pragma once

// Every fixed number of the simulator, with its meaning and unit. Lengths are in the units of
// the mesh files (the cube's side is 1), time in simulated time units (400 frames are one unit),
// mass in the units that make a cube's inverse mass 1.

#include "corvel/vector3.h"

namespace corvel {

// --- Time and forces ---------------------------------------------------------------------

// Simulated time advanced by one frame (time units); fixed, never measured from the clock.
constexpr float TIME_STEP = 0.0025f;
// Force applied to every body each frame (mass · length / time²); a force, not an
// acceleration, so a body accelerates by inverseMass · GRAVITY_FORCE.
constexpr Vector3 GRAVITY_FORCE = {0.0f, -20.0f, 0.0f};

// --- Collision response ------------------------------------------------------------------

// One plus the coefficient of restitution 0.726 (no unit): the impulse removes the closing
// speed and gives back 0.726 of it as separating speed.
constexpr float IMPULSE_FACTOR = 1.726f;
// An impulse is applied only when the contact points close at least this fast along the
// normal (length / time); slower contacts, resting ones included, are left alone. Compared in
// double precision.
constexpr double CLOSING_SPEED_THRESHOLD = 0.2;

// --- The scene ---------------------------------------------------------------------------

constexpr int SCENE_CUBE_COUNT = 90;                    // bodies 0..89
constexpr int SCENE_BODY_COUNT = 91;                    // the cubes and the ground (body 90)
constexpr const char* CUBE_MESH_FILE = "cube.obj";      // relative to the current directory
constexpr const char* GROUND_MESH_FILE = "plane2.obj";  // relative to the current directory
constexpr float CUBE_INVERSE_MASS = 1.0f;               // 1 / mass of every cube
constexpr float GROUND_INVERSE_MASS = 0.0f;             // the ground is immovable
constexpr Vector3 CUBE_HALF_EXTENTS = {0.5f, 0.5f, 0.5f};    // the unit cube's box (length)
constexpr Vector3 GROUND_HALF_EXTENTS = {5.0f, 1.5f, 5.0f};  // a box around the ground slab
constexpr Vector3 GROUND_SHIFT = {0.0f, -4.0f, 0.0f};        // puts the ground's top face at
                                                             // y = -4 (length)

// Distance between neighbouring copies of the cubes in the scaling scene (length along x):
// the width of the ground slab, so that the stretched ground lies under every copy.
constexpr double SCENE_COPY_SPACING = 10.0;

// --- The window --------------------------------------------------------------------------

constexpr int WINDOW_X = 100;           // window position on the screen (pixels)
constexpr int WINDOW_Y = 100;
constexpr int WINDOW_WIDTH = 1024;      // initial client size (pixels)
constexpr int WINDOW_HEIGHT = 768;
constexpr double FIELD_OF_VIEW = 45.0;  // vertical opening of the view (degrees)
constexpr double NEAR_PLANE = 1.0;      // clipping distances from the eye (length)
constexpr double FAR_PLANE = 1000.0;
constexpr Vector3 EYE_POSITION = {10.0f, 0.0f, -15.0f};  // the camera, looking at the origin
constexpr Vector3 LOOK_AT = {0.0f, 0.0f, 0.0f};          // the point the camera looks at
constexpr Vector3 UP_DIRECTION = {0.0f, 1.0f, 0.0f};     // +y is up on the screen
// The one white light shines from this direction (a direction, not a point: w = 0).
constexpr float LIGHT_DIRECTION[4] = {1.0f, 2.0f, 1.0f, 0.0f};

}  // namespace corvel
