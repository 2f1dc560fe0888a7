/*
 * Builds the fish mesh by opening one section after another and filling each with parts from the
 * body, plate and eye helpers. Every part's faces land in the group, material and smoothing set by
 * the beginSection call just before it. The order of these calls is the order of the groups in the
 * OBJ file.
 */
#include "fish_model.h"

#include "body.h"
#include "eye.h"
#include "fins.h"
#include "materials.h"

namespace {

// Each per-side loop visits +1 before -1, so the +z copy of every paired part is added first.
constexpr int kSides[] = {+1, -1};  // +z (toward the camera), then -z

}  // namespace

Mesh buildFish() {
  Mesh mesh;
  mesh.beginSection("body", names::kScales, "1", "the body, nose to tail root, closed by fans at both ends");
  addBody(mesh);

  mesh.beginSection("fins", names::kFin, "2", "the dorsal fin and the two pectoral fins");
  addPlate(mesh, dorsalFin());
  for (int side : kSides) addPlate(mesh, pectoralFin(side));

  mesh.beginSection("tail", names::kFin, "2", "the forked tail");
  addPlate(mesh, tailFin());

  mesh.beginSection("eyes", names::kIris, "3", "the domes of the two eyes");
  for (int side : kSides) addIris(mesh, eyeFrame(side));

  mesh.beginSection("pupils", names::kPupil, "off", "the pupils, one flat polygon each");
  for (int side : kSides) addPupil(mesh, eyeFrame(side));

  mesh.beginSection("glints", names::kGlint, "off", "a small reflection above each pupil");
  for (int side : kSides) addGlint(mesh, eyeFrame(side));

  // Opens a second section with the fins group name. addFace appends to the newest section, so
  // these three plates are written under this second "g fin" statement and not under the first.
  mesh.beginSection("fins", names::kFin, "2", "the fins group again: anal fin and pelvic fins");
  addPlate(mesh, analFin());
  for (int side : kSides) addPlate(mesh, pelvicFin(side));
  return mesh;
}
