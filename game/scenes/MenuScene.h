#pragma once

#include <memory>
#include <string>

#include "game/shared/SceneNumbers.h"

namespace engine {
class Engine;
}

namespace game {

struct GameContent;

// The main menu (scene 1): the start panel, the garage with its showroom, the mode cards, the
// level lists of the modes with numbered levels, the driver profile and the menu's ad places,
// all from content/menu.json and menu-setup.json. Without content (the services' tests) only the
// named root is built.
// `nativeAdId` is the ad unit of the start panel's native ad (services.json).
void buildMenuScene(engine::Engine& engine, const GameContent* content,
                    const std::string& nativeAdId = "");
void registerMenuScene(engine::Engine& engine, const std::string& name,
                       std::shared_ptr<const GameContent> content = nullptr,
                       const std::string& nativeAdId = "");
void registerMenuScene(engine::Engine& engine, const std::string& name, const GameContent& content,
                       const std::string& nativeAdId = "");

}  // namespace game
