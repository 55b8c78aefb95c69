#include "game/menu/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Pointer.h"
#include "game/menu/GarageParts.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/MainMenuModel.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
using garage::kTint;
using garage::show;
}  // namespace

void ColorPicker::onEnable() {
  Rect = palette ? palette->object().getComponent<engine::RectTransform>() : nullptr;
  ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
  mat = nullptr;
  if (showroom != nullptr) {
    const auto i = static_cast<size_t>(showroom->currentItemIndex);
    const auto& list = isDecal ? showroom->busDecalMaterialList : showroom->busMaterialList;
    if (i < list.size()) mat = list[i];
  }
  defaultColor = prevColor = mat ? mat->color(kTint) : engine::Color{1, 1, 1, 1};
  colorTexture = paletteTexture && paletteTexture->readable() ? paletteTexture : nullptr;
  if (colorPicker) colorPicker->color = newColor;
  moveCamera(startPos);
}

void ColorPicker::onDisable() {
  setActive(pickerRect, false);
  setActive(returnTo, true);
}

void ColorPicker::step() {
  const auto& pointer = engine().service<engine::Pointer>();
  if (!pointer.primaryHeld || !Rect) return;
  if (!Rect->screenRect().contains(pointer.position)) return;
  pick();
}

void ColorPicker::pick() {
  setActive(pickerRect, true);
  engine::Vec2 local{0, 0};
  if (!Rect->screenPointToLocal(engine().service<engine::Pointer>().position, local)) return;
  const engine::Rect r = Rect->rect();
  // The palette's pivot is the middle of its right edge: these offsets map it onto [0, 1].
  local.x += r.width();
  local.y += r.height() / 2;
  const float u = std::clamp(local.x / r.width(), 0.0f, 1.0f);
  const float v = std::clamp(local.y / r.height(), 0.0f, 1.0f);
  if (colorTexture) {
    const auto x = static_cast<int>(std::lround(u * static_cast<float>(colorTexture->width())));
    const auto y = static_cast<int>(std::lround(v * static_cast<float>(colorTexture->height())));
    if (const auto c = colorTexture->pixel(x, y)) {
      newColor = *c;
      // A clear pixel would make the bus vanish: paint is always opaque.
      newColor.a = 1;
    }
  }
  if (colorPicker) colorPicker->color = newColor;
  if (mat) mat->setColor(kTint, newColor);
  setActive(changeColorText, false);
  const bool afford = Wallet::balance() >= paintPrice;
  show(paintButton, afford);
  show(rewardedPaintButton, !afford);
  setActive(notEnoughCashText, !afford);
}

void ColorPicker::Paint() {
  ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
  if (showroom == nullptr || Wallet::balance() < paintPrice) return;
  Wallet::spend(paintPrice, isDecal ? "decal paint" : "body paint");
  const int i = showroom->currentItemIndex;
  if (mat) mat->setColor(kTint, newColor);
  engine::settings().setInt(key(isDecal ? "PurchasedDecalPaintOnce" : "PurchasedBodyPaintOnce", i),
                            1);
  if (isDecal)
    GameData::SetBusDecalColor(i, newColor.r, newColor.g, newColor.b, newColor.a);
  else
    GameData::SetBusBodyColor(i, newColor.r, newColor.g, newColor.b, newColor.a);
  BackButtonClicked(1);
  object().setActive(false);
}

void ColorPicker::WatchVideoToPaint() {
  const engine::Handle<ColorPicker> self(this);
  const auto* menu = engine().findObjectOfType<MainMenuModel>(true);
  offerRewarded(
      self,
      [self] {
        self->prevColor = self->defaultColor;
        if (self->mat) self->mat->setColor(kTint, self->newColor);
        self->BackButtonClicked(1);
        self->object().setActive(false);
      },
      menu != nullptr ? menu->failedRewardedAD : engine::ObjectHandle());
}

void ColorPicker::BackButtonClicked(int i) {
  if (i == 0 && mat) mat->setColor(kTint, prevColor);
  setActive(changeColorText, false);
  show(paintButton, false);
  show(rewardedPaintButton, false);
  setActive(notEnoughCashText, false);
  moveCamera(exitPos);
}

void ColorPicker::moveCamera(float offset) {
  ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
  if (!cam || showroom == nullptr) return;
  const auto i = static_cast<size_t>(showroom->currentItemIndex);
  if (i >= showroom->itemList.size() || !showroom->itemList[i]) return;
  engine::Transform& t = cam->transform();
  engine().service<engine::Tweens>().kill(&t);
  engine::tweenMoveAxis(t, engine::Axis::X,
                        showroom->itemList[i]->transform().position().x + offset,
                        cameraMoveSeconds);
}

}  // namespace game
