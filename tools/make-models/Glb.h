#pragma once

#include <string>

#include "tools/make-models/ModelRecipes.h"

namespace models {

// The model as a binary glTF 2.0 file: one mesh per node with parts, one primitive per material,
// materials by name with their base colour. The same model gives the same bytes.
std::string glbBytes(const Model& model, const std::string& name);

}  // namespace models
