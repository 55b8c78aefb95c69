#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/ContentNode.h"

namespace game {

// The folder of the game's models beside a content file: content/models for a file of content/,
// `up` folders higher for one further down (the environments' files).
std::filesystem::path modelsFolderOf(const std::filesystem::path& contentFile, int up = 0);

// The model file named at `key`: a .glb or .gltf in `folder`, read and checked to have a node of
// each name in `nodes`. Returns its path, as the scene's Visuals name it. A name that could leave
// the folder, a missing or malformed file or a missing node is an engine::ContentError naming the
// content file, the place and the problem (the model file's own, for a malformed one).
std::string readModel(const engine::ContentNode& node, std::string_view key,
                      const std::filesystem::path& folder,
                      std::initializer_list<std::string_view> nodes = {});
// The same for a name that is itself the node (an item of a list).
std::string readModelAt(const engine::ContentNode& field, const std::filesystem::path& folder,
                        std::initializer_list<std::string_view> nodes = {});

}  // namespace game
