#include "game/scenes/content/MenuContent.h"

#include <string>

#include "engine/content/ContentError.h"

namespace game {

HudContent loadMenu(const std::filesystem::path& file) {
  HudContent menu = loadHud(file);
  if (!menu.has(kMenuPlay))
    throw engine::ContentError(file.string(), "/canvases",
                               std::string("the menu needs a widget at '") + kMenuPlay + "'");
  return menu;
}

}  // namespace game
