#pragma once

#include <memory>
#include <string>

#include "lumet/assets/obj_model.h"
#include "lumet/assets/read_error.h"
#include "lumet/assets/text_scanner.h"

namespace lumet {

// lumet's model file, relative to the current directory.
constexpr const char* MODEL_PATH = "models/orvessa.obj";

// Reads an OBJ model and its material library. Refuses, with a message naming the file (and
// the line and value where there is one), a file that cannot be opened, an unknown "v"
// statement, a malformed face or an index outside its array, and whatever the library's
// reader refuses.
lumet::ReadResult<std::unique_ptr<ObjModel>> readObjModel(const std::string& path);

// As readObjModel, for the program: a refused file ends it with the message and status 1.
std::unique_ptr<ObjModel> glmReadOBJ(const std::string& path = MODEL_PATH);

// Counts vertices, normals, texture coordinates and triangles, creates the groups with
// their triangle counts and reads the material library. A refusal stays in the scanner.
void _glmFirstPass(ObjModel& model, TextScanner& scanner);

// Fills the arrays that the first pass sized, the groups' triangle lists and materials.
void objSecondPass(ObjModel& model, TextScanner& scanner);

// The first group, newest first, whose name equals `name` exactly; null if there is none.
ObjGroup* findGroup(const ObjModel& model, const std::string& name);

}  // namespace lumet
