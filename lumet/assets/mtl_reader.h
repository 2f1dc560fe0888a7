#pragma once

#include <string>

#include "obj_model.h"

// Reads the material library `name`, found in the folder of model.path, into model.materials
// and model.materialCount. Ends the program if the library cannot be opened.
void _glmReadMTL(ObjModel& model, const std::string& name);

// Index of the first material called `name` (exact match), or 0 ("default") with a message
// on standard output when there is none.
uint32_t _glmFindMaterial(const ObjModel& model, const std::string& name);
