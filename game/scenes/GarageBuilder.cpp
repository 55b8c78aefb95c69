/*
 * Builds the garage set from the game's content and connects it to a HUD that already exists.
 * buildGarage stands the buses in a row along x, and on each pass of its loop creates one bus with
 * its bay, light and materials and appends them to the showroom's lists. Materials are shared
 * through the Resources service: visuals and bay handlers refer to them by name, while the
 * showroom also keeps pointers to the body and decal materials. The HUD must be built first,
 * because a widget path that is missing from it throws.
 */
#include "game/scenes/GarageBuilder.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Resources.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/TruckPointHandler.h"
#include "game/scenes/BusBuilder.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/SoundSetup.h"

namespace game {

namespace {

using engine::Vec3;
using engine::Visual;

constexpr float kWallThickness = 0.3f;
constexpr float kBayHeight = 0.05f;
// Multiplying by white changes nothing, so a shape with this colour shows its material's tint as
// it is.
const engine::Color kWhite{1, 1, 1, 1};
constexpr float kLightHeightAboveRoof = 1.2f;

// Reuses the material of this name or registers a new one, and sets the tint either way. Two calls
// with the same name share one material, and the later tint wins.
std::shared_ptr<engine::Material> material(engine::Engine& e, const std::string& name,
                                           engine::Color tint) {
  auto& resources = e.service<engine::Resources>();
  std::shared_ptr<engine::Material> m = resources.material(name);
  if (!m) m = resources.addMaterial(name);
  m->setColor("_Tint", tint);
  return m;
}

engine::SceneObject& shape(engine::Engine& e, engine::SceneObject& parent, const char* name,
                           Visual::Shape s, Vec3 size, engine::Color color, Vec3 at) {
  auto& o = e.createObject(name, &parent);
  o.addComponent<Visual>(s, size, color);
  o.transform().setLocalPosition(at);
  return o;
}

void buildRoom(engine::Engine& e, engine::SceneObject& garage, const GarageContent& g,
               float length) {
  auto& room = e.createObject("Room", &garage);
  // A long row of buses widens the room: with a length of 40, a configured width of 30 becomes 40,
  // while 50 stays 50.
  const Vec3 size{std::max(g.roomSize.x, length), g.roomSize.y, g.roomSize.z};
  // The first bus stands at x = 0, not half a bay in, so the row's centre lies half a spacing
  // before length / 2. Four buses 10 apart give length 40 and middle 15, halfway between the buses
  // at 0 and 30.
  const float middle = (length - g.baySpacing) / 2;
  shape(e, room, "Floor", Visual::Shape::Plane, {size.x, 0, size.z}, g.floorColor, {middle, 0, 0});
  shape(e, room, "BackWall", Visual::Shape::Box, {size.x, size.y, kWallThickness}, g.wallColor,
        {middle, size.y / 2, size.z / 2});
  shape(e, room, "LeftWall", Visual::Shape::Box, {kWallThickness, size.y, size.z}, g.wallColor,
        {middle - size.x / 2, size.y / 2, 0});
  shape(e, room, "RightWall", Visual::Shape::Box, {kWallThickness, size.y, size.z}, g.wallColor,
        {middle + size.x / 2, size.y / 2, 0});
}

}  // namespace

Garage buildGarage(engine::Engine& e, const GameContent& content, const HudTree& hud) {
  const GarageContent& g = content.menu.setup.garage;
  auto& garage = e.createObject("Garage");
  const float length = g.baySpacing * static_cast<float>(content.buses.size());
  buildRoom(e, garage, g, length);
  material(e, g.unlockedMaterial, g.openColor);
  material(e, g.lockedMaterial, g.lockedColor);

  // Created without a parent, so hiding the garage root at the end does not hide the object that
  // carries the showroom.
  auto& showroomObject = e.createObject("Showroom");
  auto& s = showroomObject.addComponent<ItemSelectionManager>();
  auto& camera = e.createObject("GarageCamera", &garage);
  camera.addComponent<engine::Camera>();
  camera.transform().setLocalPosition(g.cameraOffset);
  camera.transform().setLocalEulerAngles({g.cameraPitch, 0, 0});
  s.cam = camera;
  s.cameraOffsetX = g.cameraOffset.x;
  s.cameraMoveSeconds = g.cameraMoveSeconds;

  auto& items = e.createObject("GarageItems", &garage);
  auto& lights = e.createObject("Lights", &garage);
  for (size_t i = 0; i < content.buses.size(); ++i) {
    const BusContent& bus = content.buses[i];
    const int index = static_cast<int>(i);
    const float x = g.baySpacing * static_cast<float>(i);
    auto& o = e.createObject("Bus" + std::to_string(i), &items);
    o.transform().setLocalPosition({x, 0, 0});
    o.transform().setLocalEulerAngles({0, g.busYaw, 0});
    auto& body = e.createObject("Body", &o);
    body.transform().setLocalPosition(bus.body.position);
    // The offset is the negative of the position just given to the object, so the two cancel out:
    // a body at height 1.5 gets an offset of -1.5.
    busModelPart(body, bus, "Body", kWhite).offset = -bus.body.position;
    auto bodyMaterial = material(e, busBodyMaterial(i), bus.bodyColor);
    // The material carries the colour: the renderer multiplies it with the shape's own.
    body.getComponent<Visual>()->material = bodyMaterial->name();
    auto& door = e.createObject("Door", &o);
    door.transform().setLocalPosition(bus.door.position);
    busModelPart(door, bus, "Door", kWhite).material = bodyMaterial->name();
    buildBusWheels(e, o, bus);
    auto& decals = buildDecals(e, o, bus);
    auto decalMaterial = material(e, busDecalMaterial(i), bus.decalColor);
    // The loop uses the Visual of each child unchecked, so buildDecals must put nothing without
    // one directly under this object.
    for (engine::SceneObject* d : decals.children()) {
      d->getComponent<Visual>()->material = decalMaterial->name();
      d->getComponent<Visual>()->color = kWhite;
    }
    // The bay under the bus: its marker and padlock follow the bus's state.
    auto& bay =
        shape(e, o, "Bay", Visual::Shape::Cylinder,
              {bus.body.size.x + 2, kBayHeight, bus.body.size.z + 2}, g.bayColor, {0, 0, 0});
    auto& handler = bay.addComponent<TruckPointHandler>();
    handler.index = index;
    handler.capsule = bay.getComponent<Visual>();
    handler.unlockedMaterial = g.unlockedMaterial;
    handler.lockedMaterial = g.lockedMaterial;
    handler.lockGO = shape(e, bay, "Lock", Visual::Shape::Box, {0.8f, 0.8f, 0.3f}, g.lockedColor,
                           {0, bus.body.size.y + 0.8f, bus.body.size.z / 2});
    // Parented to the lights group, not to the bus, so x has to be given again here. A body 3 high
    // puts the light at 4.2.
    auto& light =
        shape(e, lights, ("Light" + std::to_string(i)).c_str(), Visual::Shape::Sphere,
              {0.6f, 0.6f, 0.6f}, g.lightColor, {x, bus.body.size.y + kLightHeightAboveRoof, 0});
    light.setActive(false);

    // Keep these appends together, one per list on each pass: entry i of every list belongs to bus
    // i, the same number the bay's handler holds.
    s.itemNameList.push_back(bus.name);
    s.itemPriceList.push_back(bus.price);
    s.itemList.emplace_back(o);
    s.busMaterialList.push_back(bodyMaterial);
    s.busDefaultBodyColor.push_back(bus.bodyColor);
    s.busDecalMaterialList.push_back(decalMaterial);
    s.busDefaultDecalColor.push_back(bus.decalColor);
    s.itemsBuyLights.emplace_back(light);
  }
  s.buySound = clip(e, content.menu.setup.buySound);
  s.lessCoins = hud.at(menu::kLessCoins);
  s.leftBtn = hud.component<engine::Button>(menu::kLeft);
  s.rightBtn = hud.component<engine::Button>(menu::kRight);
  s.selectBtn = hud.component<engine::Button>(menu::kSelect);
  s.buyBtn = hud.component<engine::Button>(menu::kBuy);
  s.tryBtn = hud.component<engine::Button>(menu::kTry);
  s.itemPrice = hud.at(menu::kPrice);
  s.itemPriceText = hud.component<engine::Text>(menu::kPriceText);
  s.itemName = hud.at(menu::kBusName);
  s.itemNameText = hud.component<engine::Text>(menu::kBusNameText);
  s.lockIcon = hud.at(menu::kLockIcon);
  engine::SceneObject& overlay = hud.at(menu::kBayOverlay);
  overlay.addComponent<engine::OpacityGroup>();
  s.selectionUI = overlay;

  // The click handlers keep this handle and test it on each click, so a click after the showroom
  // is gone does nothing. They do not keep `hud`, which bind uses only while this function runs.
  const engine::Handle<ItemSelectionManager> h(s);
  auto bind = [&hud, h](const char* path, void (ItemSelectionManager::*fn)()) {
    hud.component<engine::Button>(path).onClick.subscribe([h, fn] {
      if (h) (h.get()->*fn)();
    });
  };
  bind(menu::kLeft, &ItemSelectionManager::LeftButtonFunction);
  bind(menu::kRight, &ItemSelectionManager::RightButtonFunction);
  bind(menu::kBuy, &ItemSelectionManager::BuyItem);
  bind(menu::kTry, &ItemSelectionManager::TryItem);
  bind(menu::kSelect, &ItemSelectionManager::SelectItem);
  hud.component<engine::Button>(menu::kLessCoinsOk).onClick.subscribe([h] {
    if (h && h->lessCoins) h->lessCoins->setActive(false);
  });
  garage.setActive(false);
  return {&garage, &items, &s};
}

}  // namespace game
