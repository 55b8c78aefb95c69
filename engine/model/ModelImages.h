#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/model/Model.h"

namespace engine {

// A model's picture from its encoded bytes, after a look at its header only: PNG or JPEG, within
// kModelImageSideLimit on a side and kModelImageByteLimit in all. Throws ModelError naming `file`
// and `what` (the image) with the problem.
ModelImage checkedModelImage(std::string encoded, const std::string& file, const std::string& what);

// The picture `uri` names beside a .gltf (in `baseDir` or below it), checked as above; empty
// when there is no such file (the uri's stem then names a texture of the renderer's own). A uri
// that leaves the folder is refused.
std::optional<ModelImage> modelImageBeside(const std::filesystem::path& baseDir,
                                           const std::string& uri, const std::string& file,
                                           const std::string& what);

}  // namespace engine
