/*
 * Wires the garage's customization screens to the showroom and the stored choices. First the
 * chooser is connected and each garage bus gets a horn source and its stored texture and decal;
 * then each of the three kinds gets a BusCustomizationScript on its screen, filled with that
 * kind's items for every bus and bound to the screen's buttons. Buses are matched by index
 * throughout, so the showroom's list and the content's list must have the same length and order.
 * The HUD tree and the buses with their decals have to exist beforehand.
 */
#include "game/scenes/CustomizationBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/bus/DecalManager.h"
#include "game/menu/BusCustomizationScript.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/scenes/BusBuilder.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GarageBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/SoundSetup.h"
#include "game/scenes/content/GaragePaths.h"
#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"

namespace game {

namespace {

using engine::Button;
using engine::ObjectHandle;

// Adds a handler beside those already subscribed. Several buttons here rely on that, one handler
// switching the panels and another telling the script.
void onClick(const HudTree& hud, const std::string& path, std::function<void()> fn) {
  hud.component<Button>(path).onClick.subscribe(std::move(fn));
}

// Hides one panel and shows another.
void swap(const HudTree& hud, const std::string& path, const std::string& hide,
          const std::string& show) {
  // The handles are looked up now and tested at each press, so a panel that has gone by then is
  // passed over.
  const ObjectHandle off = hud.at(hide), on = hud.at(show);
  onClick(hud, path, [off, on] {
    if (off) off->setActive(false);
    if (on) on->setActive(true);
  });
}

}  // namespace

void buildCustomization(engine::Engine& e, const GameContent& content, const HudTree& hud,
                        const Garage& garage) {
  ItemSelectionManager& showroom = *garage.showroom;
  const GarageItemsContent& items = content.garageItems;
  showroom.customizationBtn = hud.component<Button>(garage::kCustomizeButton);
  // The chooser takes the showroom's place and moves the camera beside the bus.
  swap(hud, garage::kCustomizeButton, menu::kShowroom, garage::kCustomization);
  swap(hud, garage::kCustomizationBack, garage::kCustomization, menu::kShowroom);
  showroom.customizationCameraX = items.cameraEnter;
  // The click handlers hold a handle instead of a reference, so a press after the showroom is gone
  // does nothing.
  const engine::Handle<ItemSelectionManager> sh(showroom);
  onClick(hud, garage::kCustomizeButton, [sh] {
    if (sh) sh->GotoCustomization();
  });
  onClick(hud, garage::kCustomizationBack, [sh] {
    if (sh) sh->RetrunFromCustomization();
  });
  // Each garage bus sounds its horn from a source of its own, and shows from the start the
  // texture and decal stored for it.
  for (size_t b = 0; b < showroom.itemList.size(); ++b) {
    engine::SceneObject& bus = *showroom.itemList[b];
    e.createObject("Horn", &bus).addComponent<engine::AudioSource>();
    const BusItemsContent& own = items.buses[b];
    const int index = static_cast<int>(b);
    // A bus may have no material here, as the list can be shorter or hold an empty entry. The
    // stored choice is used directly as an index, so a bus that has a material needs at least one
    // texture.
    if (b < showroom.busMaterialList.size() && showroom.busMaterialList[b])
      showroom.busMaterialList[b]->setMainTexture(busTexture(
          e, own.textures[static_cast<size_t>(storedChoice(key(index, "BusTexture"),
                                                           static_cast<int>(own.textures.size())))]
                 .name));
    engine::SceneObject& decals = *bus.findChild("Decal");
    const int shown = storedChoice(key(index, "BusDecal"), static_cast<int>(decals.childCount()));
    // Sets every child, not just the chosen one, so the decal shown by default goes off when
    // another is stored.
    for (size_t k = 0; k < decals.childCount(); ++k)
      decals.child(k).setActive(static_cast<int>(k) == shown);
  }

  // The kind picks the screen, the opener and the item list: 0 for textures, 1 for horns, 2 for
  // decals.
  for (int kind = 0; kind < 3; ++kind) {
    const std::string screen = garage::kKindScreens[kind];
    auto& s = hud.at(screen).addComponent<BusCustomizationScript>();
    s.customizationType = kind;
    s.busMaterials = showroom.busMaterialList;
    s.cam = showroom.cam;
    // The screens open from the chooser and go back to it: the camera stays beside the bus.
    s.enterPos = items.cameraEnter;
    s.exitPos = items.cameraEnter;
    s.cameraMoveSeconds = showroom.cameraMoveSeconds;
    const std::string base = screen + "/";
    s.priceText = hud.component<engine::Text>(base + "Price/Text");
    s.priceBox = hud.at(base + "Price");
    s.buyButton = hud.component<Button>(base + "BuyButton");
    s.watchSelectButton = hud.component<Button>(base + "WatchButton");
    s.selectButton = hud.component<Button>(base + "SelectButton");
    s.iSbackBtn = hud.component<Button>(base + "BackButton");
    s.notEnoughCoinsPopup = hud.at(base + "NotEnoughCoins");
    for (size_t b = 0; b < items.buses.size(); ++b) {
      const BusItemsContent& own = items.buses[b];
      // Finds a part of item row k, such as "<screen>/Item2/BuyButton". The rows belong to the
      // screen and serve all buses, so item 2 of each bus shares the same two buttons.
      auto row = [&](size_t k, const char* part) -> ObjectHandle {
        return hud.at(base + "Item" + std::to_string(k) + "/" + part);
      };
      // One entry per bus goes into all three lists whatever the kind, the two of other kinds left
      // empty. That keeps entry b standing for bus b in each list.
      BusesTexture textures;
      BusesHorn horns;
      BusesDecals decals;
      if (kind == 0)
        for (size_t k = 0; k < own.textures.size(); ++k)
          textures.busTextures.push_back({busTexture(e, own.textures[k].name),
                                          own.textures[k].price, row(k, "SelectButton"),
                                          row(k, "BuyButton")});
      if (kind == 1)
        for (size_t k = 0; k < own.horns.size(); ++k)
          horns.busHorns.push_back({clip(e, own.horns[k].name), own.horns[k].price,
                                    row(k, "SelectButton"), row(k, "BuyButton")});
      if (kind == 2) {
        // Takes the decal objects from the bus's own DecalManager by position, so decalsList needs
        // at least as many entries as the content has decals, in the same order.
        const auto& list =
            showroom.itemList[b]->findChild("Decal")->getComponent<DecalManager>()->decalsList;
        for (size_t k = 0; k < own.decals.size(); ++k)
          decals.busDecals.push_back(
              {list[k], own.decals[k].price, row(k, "SelectButton"), row(k, "BuyButton")});
      }
      s.busesTextures.push_back(std::move(textures));
      s.busesHorns.push_back(std::move(horns));
      s.busesDecals.push_back(std::move(decals));
    }
    const engine::Handle<BusCustomizationScript> h(s);
    // Subscribes a member function of this screen's script. The handle and the function pointer
    // are captured by value, since `bind` and `s` go out of scope before a button is pressed.
    auto bind = [&](const std::string& path, void (BusCustomizationScript::*fn)()) {
      onClick(hud, path, [h, fn] {
        if (h) (h.get()->*fn)();
      });
    };
    bind(base + "BuyButton", &BusCustomizationScript::BuyButtonPressed);
    bind(base + "SelectButton", &BusCustomizationScript::SelectItem);
    bind(base + "WatchButton", &BusCustomizationScript::WatchVideoToSelect);
    bind(base + "CoinsButton", &BusCustomizationScript::WatchVideoToGetCoins);
    bind(base + "BackButton", &BusCustomizationScript::BackFromItemSelection);
    bind(base + "LeftButton", &BusCustomizationScript::LeftButton);
    bind(base + "RightButton", &BusCustomizationScript::RightButton);
    swap(hud, base + "BackButton", screen, garage::kCustomization);
    const ObjectHandle popup = s.notEnoughCoinsPopup;
    onClick(hud, base + "NotEnoughCoins/OkButton", [popup] {
      if (popup) popup->setActive(false);
    });
    // Counts the rows in the screen itself instead of a bus's items, because the rows are shared
    // and each must be bound once. The count ends at the first missing number: with Item0, Item1
    // and Item3, only the first two are bound.
    for (size_t k = 0; hud.at(screen).findChild("Item" + std::to_string(k)) != nullptr; ++k) {
      const int item = static_cast<int>(k);
      const std::string entry = base + "Item" + std::to_string(k) + "/";
      onClick(hud, entry + "SelectButton", [h, item] {
        if (h) h->FreeItemClicked(item);
      });
      onClick(hud, entry + "BuyButton", [h, item] {
        if (h) h->LockedItemClicked(item);
      });
    }
    // The opener does two things: it puts the screen in the chooser's place and has the script
    // enter its item selection.
    swap(hud, garage::kKindOpeners[kind], garage::kCustomization, screen);
    bind(garage::kKindOpeners[kind], &BusCustomizationScript::EnterItemSelection);
  }
}

}  // namespace game
