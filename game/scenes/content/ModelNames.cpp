/*
 * Turns a model name from a content file into a path, but only once the model has loaded and shown
 * the wanted nodes. readModel just looks up the key; readModelAt does the work, testing the name
 * before it touches the disk.
 */
#include "game/scenes/content/ModelNames.h"

#include "engine/model/Model.h"
#include "engine/ui/SpriteFiles.h"

namespace game {

std::filesystem::path modelsFolderOf(const std::filesystem::path& contentFile, int up) {
  std::filesystem::path dir = contentFile.parent_path();
  // For content/a/b.json, up = 1 climbs from content/a to content, giving content/models.
  for (int i = 0; i < up; ++i)
    dir = dir.parent_path();
  return dir / "models";
}

std::string readModel(const engine::ContentNode& node, std::string_view key,
                      const std::filesystem::path& folder,
                      std::initializer_list<std::string_view> nodes) {
  return readModelAt(node.field(key), folder, nodes);
}

std::string readModelAt(const engine::ContentNode& field, const std::filesystem::path& folder,
                        std::initializer_list<std::string_view> nodes) {
  const std::string name = field.asText();
  // The comparison is exact, so an extension in capitals is refused.
  const std::filesystem::path ext = std::filesystem::path(name).extension();
  // The sprites' rule keeps a name inside its folder.
  if (!engine::spriteNameAllowed(name) || (ext != ".glb" && ext != ".gltf"))
    field.fail("'" + name + "' cannot name a model (a .glb or .gltf file of " + folder.string() +
               ")");
  const std::filesystem::path file = folder / name;
  std::shared_ptr<const engine::Model> model;
  // Rethrown through the field so the error names the content file's place. The node loop below
  // relies on fail not returning, as model would still be null.
  try {
    model = engine::loadModel(file);
  } catch (const engine::ModelError& e) {
    field.fail(std::string("model ") + e.what());
  }
  for (std::string_view n : nodes)
    if (model->node(n) == nullptr)
      field.fail("model " + file.string() + " has no node '" + std::string(n) + "'");
  return file.string();
}

}  // namespace game
