#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Material.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace game {

// The garage's bus chooser: one bus under view with its name, price and lock; buy, try by a
// rewarded advertisement, select. It also puts each bus's stored paint on the bus materials,
// which the gameplay scene's buses share.
class ItemSelectionManager : public engine::Component {
 public:
  static engine::Handle<ItemSelectionManager> Instance;

  engine::ObjectHandle cam;
  std::vector<std::string> itemNameList;
  std::vector<engine::ObjectHandle> itemList;
  std::vector<std::shared_ptr<engine::Material>> busMaterialList;
  std::vector<engine::Color> busDefaultBodyColor;
  std::vector<std::shared_ptr<engine::Material>> busDecalMaterialList;
  std::vector<engine::Color> busDefaultDecalColor;
  std::vector<int> itemPriceList;
  int currentItemIndex = 0;
  const engine::AudioClip* buySound = nullptr;
  std::vector<engine::ObjectHandle> itemsBuyLights;
  engine::ObjectHandle lessCoins;
  engine::Handle<engine::Button> leftBtn, rightBtn;
  engine::Handle<engine::Button> selectBtn, buyBtn, tryBtn, upgradeBtn, customizationBtn;
  engine::ObjectHandle itemPrice;
  engine::Handle<engine::Text> itemPriceText;
  engine::ObjectHandle itemName;
  engine::Handle<engine::Text> itemNameText;
  engine::ObjectHandle lockIcon;
  engine::ObjectHandle selectionUI;
  // The camera stands at each bus's bay at this offset from the bus along x.
  float cameraOffsetX = 0;
  float cameraMoveSeconds = 0.5f;
  // Customizing, the camera stands beside the bus: this far from the bus along x.
  float customizationCameraX = 0;

  void wake() override;
  void start() override;

  void LeftButtonFunction();
  void RightButtonFunction();
  void BuyItem();
  void TryItem();
  void SelectItem();
  void GotoCustomization();
  void RetrunFromCustomization();

  void UIStatus(bool status);
  void PointSelection(int itemIndex);
  void SpawnItem(int itemIndex);
  void FlickerItemLights(int index);
  void ItemStatusCheck();
  void SetBusColors();

  int count() const { return static_cast<int>(itemList.size()); }

 private:
  void TryItemWithRewardAd();
  // The upgrade screen works on the bus under view.
  void upgradesFollow() const;
  void showName(int index);
  void refreshBay(int index);
  void moveCamera(int index, float offset);
  engine::Sequence flicker(engine::ObjectHandle light);
};

}  // namespace game
