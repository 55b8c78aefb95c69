/*
 * Collects the sprite names that content mentions while it is being read, then looks for their
 * pictures in one go. The mention list links the two steps: it keeps the place of each name, so a
 * missing picture can still be reported where it was named.
 */
#include "game/scenes/content/SpriteNames.h"

#include <system_error>

#include "engine/content/ContentError.h"
#include "engine/ui/SpriteFiles.h"

namespace game {

std::string readSprite(const engine::ContentNode& node, std::string_view key, bool required,
                       std::vector<SpriteMention>& mentions) {
  if (!required && !node.has(key)) return "";
  const engine::ContentNode field = node.field(key);
  std::string name = field.asText();
  // An optional empty name is returned without a mention, so no picture is looked for.
  if (name.empty() && !required) return name;
  if (!engine::spriteNameAllowed(name))
    field.fail("'" + name + "' cannot name a picture (empty, a leading dot, a slash or a control " +
               "character)");
  mentions.push_back({name, field.place()});
  return name;
}

void checkSpritePictures(const std::string& file, const std::vector<SpriteMention>& mentions,
                         const std::filesystem::path& folder) {
  for (const SpriteMention& m : mentions) {
    // With an error code the file test returns false instead of throwing, so an unreadable path
    // also ends as a ContentError.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(engine::spriteFile(folder, m.name), ec))
      throw engine::ContentError(file, m.place,
                                 "no picture '" + m.name + ".png' in " + folder.string());
  }
}

}  // namespace game
