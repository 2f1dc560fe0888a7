#pragma once

#include <string>
#include <unordered_map>

#include "lumet/assets/obj_model.h"
#include "lumet/assets/read_error.h"

namespace lumet {

// Reads the material library `name`, found in the folder of model.path, into model.materials
// and model.materialCount. Returns the refusal when the library cannot be opened or holds a
// material the counting pass did not count, or a name too long.
std::optional<lumet::ReadError> _glmReadMTL(ObjModel& model, const std::string& name);

// Index of the first material called `name` (exact match), or 0 ("default") with a message
// on standard output when there is none.
uint32_t _glmFindMaterial(const ObjModel& model, const std::string& name);

// Material names to the index of the first material of each name, for looking up many names
// in a large library without a linear search each (the second pass of a model).
using MaterialIndex = std::unordered_map<std::string, uint32_t>;
MaterialIndex indexMaterials(const ObjModel& model);

// As _glmFindMaterial, through an index of the model's materials.
uint32_t findMaterial(const MaterialIndex& index, const std::string& name);

}  // namespace lumet
