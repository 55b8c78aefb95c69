#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace game {

struct BusTexture {
  std::shared_ptr<engine::Texture> busTexture;
  int price = 0;
  engine::ObjectHandle selectBtn, buyBtn;
};
struct BusHorn {
  const engine::AudioClip* busHorn = nullptr;
  int price = 0;
  engine::ObjectHandle selectBtn, buyBtn;
};
struct BusDecals {
  engine::ObjectHandle busDecal;
  int price = 0;
  engine::ObjectHandle selectBtn, buyBtn;
};
struct BusesTexture {
  std::vector<BusTexture> busTextures;
};
struct BusesHorn {
  std::vector<BusHorn> busHorns;
};
struct BusesDecals {
  std::vector<BusDecals> busDecals;
};

// One customization screen of the garage (body textures, horns or decals, by
// `customizationType`): items bought with coins or put on by a rewarded advertisement, the
// selection stored per bus and shown on the bus under view.
class BusCustomizationScript : public engine::Component {
 public:
  int busCurrentIndex = 0;
  engine::Handle<engine::Button> iSbackBtn;
  int customizationType = 0;  // 0 textures, 1 horns, 2 decals
  // Per bus: the body material of each bus (the screen paints the one under view).
  std::vector<std::shared_ptr<engine::Material>> busMaterials;
  std::shared_ptr<engine::Material> busMaterial;
  std::vector<BusesTexture> busesTextures;
  engine::Handle<engine::AudioSource> audioPlayer;
  std::vector<BusesHorn> busesHorns;
  engine::ObjectHandle currentBus;
  std::vector<BusesDecals> busesDecals;
  int itemSelectionIndex = 0;
  engine::Handle<engine::Text> priceText;
  // The box around the price: shown only while a locked item is clicked.
  engine::ObjectHandle priceBox;
  engine::Handle<engine::Button> buyButton, selectButton, watchSelectButton;
  engine::ObjectHandle notEnoughCoinsPopup;
  engine::ObjectHandle cam;
  float enterPos = 0, exitPos = 0;  // camera x, from the bus under view
  float cameraMoveSeconds = 0.5f;

  void onEnable() override;

  void Initiliaze();
  void SetButtons();
  void FreeItemClicked(int i);
  void LockedItemClicked(int i);
  void BuyButtonPressed();
  void SelectItem();
  void WatchVideoToSelect();
  void WatchVideoToGetCoins();
  void EnterItemSelection();
  void BackFromItemSelection();
  void LeftButton();
  void RightButton();

  // The stored key texts of this screen's kind: "BusTexture", "BusHorn" or "BusDecal".
  const char* kind() const;
  int itemCount() const;

 private:
  void WatchedVideoToSelect();
  void preview(int item);
  void putOnStored();
  void showActions(bool owned);
  int price(int item) const;
  engine::ObjectHandle* itemButton(int item, bool select);
  void moveCamera(float offset);
};

}  // namespace game
