#include "corvel/scene.h"

#include "corvel/broad_phase.h"
#include "corvel/mesh_body.h"
#include "corvel/simulation_state.h"

namespace corvel {

namespace {

// Where each cube of a group sits relative to the group's shift (length units).
struct Offset {
  double x, y, z;  // kept in double so that offset + shift rounds once, as the decimal sum would
};

constexpr Offset BASE_PATTERN[15] = {
    {0.5, 1, 0.2},   {2.5, 3, -0.2},  {-1.5, 2, 0},    {-2.5, 4.5, 0},  {-1.5, 6, -1.5},
    {1, 1.7, 1.4},   {4.5, 3.5, 0},   {3.5, 5.5, 1},   {0.8, 5, -1},    {-3.5, 1.5, 0.5},
    {1.5, 6.5, 0.3}, {2.5, 6, -0.5},  {2.7, 9.5, 0.2}, {-2.6, 9.1, 0.7}, {0.2, 8.5, -2.5}};

struct Group {
  Offset shift;       // added to every base offset of the group
  Vector3 velocity;   // initial velocity of every cube of the group (length / time)
};

constexpr Group GROUPS[6] = {
    {{0, 0, 0}, {0, 0, 0}},  {{0, 10, 0}, {0, 0, 0}}, {{0, 20, 0}, {0, 0, 0}},
    {{0, 30, 0}, {0, 0, 0}}, {{0, 0, 20}, {0, 0, -25}}, {{0, 5, 20}, {0, 0, -25}}};

// Loads a mesh as the next body: its display list (if drawing) and then the body itself.
bool addMeshBody(const char* fileName, float inverseMass, DisplayListLoader loader, std::string& error) {
  const unsigned listName = static_cast<unsigned>(bodyCount() + 1);
  if (loader != nullptr && !loader(fileName, listName, error)) return false;
  return loadMeshBody(fileName, listName, inverseMass, error);
}

// Gives the newest body its box and moves it by shift from where its mesh file puts it.
void placeNewestBody(const Vector3& halfExtents, const Vector3& shift) {
  RigidBody& body = *simulation.bodies.back();
  body.box.halfExtents = halfExtents;
  setUnitAxes(body.box);
  body.position = body.position + shift;
  body.box.centre = body.position;
}

float sumToFloat(double offset, double shift) { return static_cast<float>(offset + shift); }

}  // namespace

bool addCube(float dx, float dy, float dz, DisplayListLoader loader, std::string& error) {
  if (!addMeshBody(CUBE_MESH_FILE, CUBE_INVERSE_MASS, loader, error)) return false;
  placeNewestBody(CUBE_HALF_EXTENTS, {dx, dy, dz});
  return true;
}

void createPairContacts() {
  auto& bodies = simulation.bodies;
  for (int j = 0; j < bodyCount(); ++j) {
    for (int k = j + 1; k < bodyCount(); ++k) {
      PairContact contact;
      contact.bodyA = bodies[j].get();
      contact.bodyB = bodies[k].get();
      findSeparatingFace(*bodies[j], *bodies[k], contact);
      simulation.pairContacts.push_back(contact);
    }
  }
}

bool buildScene(DisplayListLoader loader, std::string& error) { return buildSceneCopies(1, loader, error); }

bool buildSceneCopies(int copies, DisplayListLoader loader, std::string& error) {
  for (int copy = 0; copy < copies; ++copy) {
    // Copies side by side along x, centred on the origin; the single copy stands at x = 0.
    const double across = (copy - (copies - 1) / 2.0) * SCENE_COPY_SPACING;
    for (const Group& group : GROUPS) {
      for (const Offset& base : BASE_PATTERN) {
        if (!addCube(sumToFloat(base.x, group.shift.x + across), sumToFloat(base.y, group.shift.y),
                     sumToFloat(base.z, group.shift.z), loader, error)) {
          return false;
        }
        simulation.bodies.back()->velocity = group.velocity;
      }
    }
  }
  const unsigned listName = static_cast<unsigned>(bodyCount() + 1);
  if (loader != nullptr && !loader(GROUND_MESH_FILE, listName, error)) return false;
  const Vector3 stretch = {static_cast<float>(copies), 1.0f, 1.0f};
  if (!loadMeshBody(GROUND_MESH_FILE, listName, GROUND_INVERSE_MASS, stretch, error)) return false;
  const Vector3 halfExtents = {GROUND_HALF_EXTENTS.x * static_cast<float>(copies), GROUND_HALF_EXTENTS.y,
                               GROUND_HALF_EXTENTS.z};
  placeNewestBody(halfExtents, GROUND_SHIFT);

  // A step of length 0 fills the world vertices, inertia, angular velocity and box axes.
  for (auto& body : simulation.bodies) integrate(*body, 0.0f);
  createPairContacts();
  simulation.gravity = GRAVITY_FORCE;
  return true;
}

}  // namespace corvel
