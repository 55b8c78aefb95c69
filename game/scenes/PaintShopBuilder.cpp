/*
 * Turns two existing HUD panels, the body's and then the decals', into working ColorPickers by
 * looking up their parts by path and subscribing to their buttons. Both pickers share one palette
 * texture decoded into readable pixels. They also take their camera and its move time from the
 * garage's showroom, so that has to be set up before this runs. The opener buttons swap the
 * chooser for a panel, and the back button leaves the panel again through its picker.
 */
#include "game/scenes/PaintShopBuilder.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFiles.h"
#include "game/menu/ColorPicker.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GarageBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/content/GaragePaths.h"
#include "platform/ImageFile.h"

namespace game {

namespace {

// The palette's pixels, readable, bottom row first; null (with a warning) when its picture
// cannot be read, and the shop then picks nothing.
std::shared_ptr<engine::Texture> paletteTexture(engine::Engine& e, const GameContent& c) {
  const std::string& name = c.garageItems.palette;
  std::string error;
  const auto image =
      platform::readImageFile(engine::spriteFile(c.hud.spriteFolder, name), name, error);
  if (!image) {
    e.log().warning("Paint shop: " + error);
    return nullptr;
  }
  std::vector<engine::Color> pixels;
  pixels.reserve(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
  // The file's rows run from the top down, so the last one is read first: an image 2 pixels high
  // starts at y = 1.
  for (int y = image->height - 1; y >= 0; --y)
    for (int x = 0; x < image->width; ++x) {
      // Four bytes per pixel: at width 4, pixel x 1, y 1 starts at byte 20. The casts come before
      // the multiplication so that it is done in size_t and not in int.
      const size_t at =
          (static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)) * 4;
      auto channel = [&](size_t k) { return static_cast<float>(image->rgba[at + k]) / 255.0f; };
      pixels.push_back({channel(0), channel(1), channel(2), channel(3)});
    }
  return std::make_shared<engine::Texture>(name, image->width, image->height, std::move(pixels));
}

}  // namespace

void buildPaintShop(engine::Engine& e, const GameContent& content, const HudTree& hud,
                    const Garage& garage) {
  const auto palette = paletteTexture(e, content);
  const ItemSelectionManager& showroom = *garage.showroom;
  // Index 0 is the body and 1 the decals; the panel and opener tables must keep that same order.
  for (int decal = 0; decal < 2; ++decal) {
    const std::string panel = garage::kPaintPanels[decal];
    const std::string base = panel + "/";
    auto& p = hud.at(panel).addComponent<ColorPicker>();
    p.isDecal = decal == 1;
    p.paintPrice = content.garageItems.paintPrice;
    p.palette = hud.component<engine::Image>(base + "Palette");
    p.paletteTexture = palette;
    // Picking measures from the middle of the palette's right edge.
    auto& rect = *hud.at(base + "Palette").getComponent<engine::RectTransform>();
    // The position moves by the size times the change of pivot, so the picture stays where the
    // layout put it: 200 wide with its pivot at 0.5 moves by 100. Both shifts read the old pivot
    // and so must come before it is replaced.
    rect.anchoredPosition.x += rect.sizeDelta.x * (1 - rect.pivot.x);
    rect.anchoredPosition.y += rect.sizeDelta.y * (0.5f - rect.pivot.y);
    rect.pivot = {1, 0.5f};
    p.pickerRect = hud.at(base + "Marker");
    p.colorPicker = hud.component<engine::Image>(base + "Swatch");
    p.paintButton = hud.component<engine::Button>(base + "PaintButton");
    p.rewardedPaintButton = hud.component<engine::Button>(base + "WatchButton");
    p.notEnoughCashText = hud.at(base + "NotEnoughCash");
    p.changeColorText = hud.at(base + "Hint");
    p.cam = showroom.cam;
    p.startPos = content.garageItems.paintCamera;
    p.exitPos = content.garageItems.cameraEnter;
    p.cameraMoveSeconds = showroom.cameraMoveSeconds;
    // The callbacks live in the buttons and may run after the picker is gone, so they hold a
    // handle and test it on each click instead of keeping the reference.
    const engine::Handle<ColorPicker> h(p);
    hud.component<engine::Button>(base + "PaintButton").onClick.subscribe([h] {
      if (h) h->Paint();
    });
    hud.component<engine::Button>(base + "WatchButton").onClick.subscribe([h] {
      if (h) h->WatchVideoToPaint();
    });
    const engine::ObjectHandle chooser = hud.at(garage::kCustomization);
    hud.component<engine::Button>(base + "BackButton").onClick.subscribe([h] {
      if (!h) return;
      // The picker handles the click while its panel is still active; only then is the panel
      // switched off. The chooser to go back to is handed over separately, as returnTo.
      h->BackButtonClicked(0);
      h->object().setActive(false);
    });
    p.returnTo = chooser;
    const engine::ObjectHandle self = hud.at(panel);
    // The opener is looked up by its own full path, since it lies outside the panel, which is
    // inactive until this click shows it.
    hud.component<engine::Button>(garage::kPaintOpeners[decal]).onClick.subscribe([chooser, self] {
      if (chooser) chooser->setActive(false);
      if (self) self->setActive(true);
    });
  }
}

}  // namespace game
