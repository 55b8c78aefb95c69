/*
 * Drives one garage screen on which items of a single kind are tried, bought, borrowed for an
 * advertisement and selected for the bus under view. Opening it takes the bus from the showroom,
 * refreshes the item buttons from the store and puts the stored selection on the bus. A click only
 * previews an item and remembers it in itemSelectionIndex, which the buy, select and watch actions
 * then use. Leaving goes back to the stored selection, so a choice has to be stored before the way
 * out is taken.
 */
#include "game/menu/BusCustomizationScript.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/menu/GarageParts.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/MainMenuModel.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
using garage::at;
using garage::show;

constexpr int kCoinsForAd = 2500;

engine::SettingsStore& store() {
  return engine::settings();
}

}  // namespace

// The text serves as a part of the store keys and as a validity test: an unknown customizationType
// gives an empty string, which callers check before they build a key.
const char* BusCustomizationScript::kind() const {
  switch (customizationType) {
    case 0:
      return "BusTexture";
    case 1:
      return "BusHorn";
    case 2:
      return "BusDecal";
    default:
      return "";
  }
}

int BusCustomizationScript::itemCount() const {
  // A negative index turns into a huge unsigned number here, so the one comparison with the size
  // rejects both ends and the count is 0.
  const auto b = static_cast<size_t>(busCurrentIndex);
  switch (customizationType) {
    case 0:
      return b < busesTextures.size() ? static_cast<int>(busesTextures[b].busTextures.size()) : 0;
    case 1:
      return b < busesHorns.size() ? static_cast<int>(busesHorns[b].busHorns.size()) : 0;
    case 2:
      return b < busesDecals.size() ? static_cast<int>(busesDecals[b].busDecals.size()) : 0;
    default:
      return 0;
  }
}

void BusCustomizationScript::onEnable() {
  Initiliaze();
}

void BusCustomizationScript::Initiliaze() {
  ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
  if (showroom != nullptr) {
    busCurrentIndex = showroom->currentItemIndex;
    // When the showroom has no entry at this index, currentBus and audioPlayer keep what they held
    // before.
    if (const engine::ObjectHandle* bus = at(showroom->itemList, busCurrentIndex)) {
      currentBus = *bus;
      audioPlayer = *bus ? (*bus)->getComponentInChildren<engine::AudioSource>(true) : nullptr;
    }
  }
  if (auto* m = at(busMaterials, busCurrentIndex)) busMaterial = *m;
  const int b = busCurrentIndex;
  // In these keys 1 means owned, despite the word Locked, as SetButtons reads them. Item 0 of all
  // three kinds is marked for the bus under view, and this must precede SetButtons, which turns
  // the flags into buttons.
  for (const char* k : {"BusTextureLocked", "BusHornLocked", "BusDecalLocked"})
    store().setInt(key(b, k, 0), 1);
  SetButtons();
  putOnStored();
  showActions(true);
}

void BusCustomizationScript::SetButtons() {
  if (*kind() == '\0') return;
  const int b = busCurrentIndex;
  for (int k = 0; k < itemCount(); ++k) {
    // A flag that was never stored reads as 0, so the item shows its buy button.
    const bool owned = store().getInt(key(b, kind(), "Locked", k), 0) != 0;
    if (engine::ObjectHandle* select = itemButton(k, true)) setActive(*select, owned);
    if (engine::ObjectHandle* buy = itemButton(k, false)) setActive(*buy, !owned);
  }
}

engine::ObjectHandle* BusCustomizationScript::itemButton(int item, bool select) {
  const int b = busCurrentIndex;
  // One generic lambda serves the three record types because they share the names selectBtn and
  // buyBtn. The pointer it returns leads into the lists, so it must not be kept across a change of
  // them.
  auto pick = [select](auto* record) -> engine::ObjectHandle* {
    if (record == nullptr) return nullptr;
    return select ? &record->selectBtn : &record->buyBtn;
  };
  switch (customizationType) {
    case 0:
      if (auto* list = at(busesTextures, b)) return pick(at(list->busTextures, item));
      break;
    case 1:
      if (auto* list = at(busesHorns, b)) return pick(at(list->busHorns, item));
      break;
    case 2:
      if (auto* list = at(busesDecals, b)) return pick(at(list->busDecals, item));
      break;
    default:
      break;
  }
  return nullptr;
}

int BusCustomizationScript::price(int item) const {
  const int b = busCurrentIndex;
  switch (customizationType) {
    case 0:
      if (auto* list = at(busesTextures, b))
        if (auto* t = at(list->busTextures, item)) return t->price;
      break;
    case 1:
      if (auto* list = at(busesHorns, b))
        if (auto* h = at(list->busHorns, item)) return h->price;
      break;
    case 2:
      if (auto* list = at(busesDecals, b))
        if (auto* d = at(list->busDecals, item)) return d->price;
      break;
    default:
      break;
  }
  // An unknown kind, bus or item costs 0, so callers should pass an index that came from an item
  // button.
  return 0;
}

// Shows item `item` of this screen's kind on the bus under view (a horn is also played when
// clicked, not when put back).
void BusCustomizationScript::preview(int item) {
  const int b = busCurrentIndex;
  switch (customizationType) {
    case 0:
      if (auto* list = at(busesTextures, b))
        if (auto* t = at(list->busTextures, item); t != nullptr && busMaterial)
          busMaterial->setMainTexture(t->busTexture);
      break;
    case 1:
      if (auto* list = at(busesHorns, b))
        if (auto* h = at(list->busHorns, item); h != nullptr && audioPlayer)
          audioPlayer->setClip(h->busHorn);
      break;
    case 2:
      if (auto* list = at(busesDecals, b)) {
        // All decals of the bus go off first, so at most the chosen one remains visible, whichever
        // was previewed before.
        for (BusDecals& d : list->busDecals)
          setActive(d.busDecal, false);
        if (auto* d = at(list->busDecals, item)) setActive(d->busDecal, true);
      }
      break;
    default:
      break;
  }
}

// Puts the stored selection back on the bus, which also undoes a preview that was never confirmed.
// A bus without items of this kind is left alone.
void BusCustomizationScript::putOnStored() {
  if (*kind() == '\0' || itemCount() == 0) return;
  preview(storedChoice(key(busCurrentIndex, kind()), itemCount()));
}

void BusCustomizationScript::showActions(bool owned) {
  setActive(priceBox, !owned);
  show(buyButton, !owned);
  show(watchSelectButton, !owned);
  show(selectButton, owned);
}

void BusCustomizationScript::FreeItemClicked(int i) {
  itemSelectionIndex = i;
  preview(i);
  // Plays after preview, which has just given the player the new horn's clip.
  if (customizationType == 1 && audioPlayer) audioPlayer->play();
  showActions(true);
}

void BusCustomizationScript::LockedItemClicked(int i) {
  itemSelectionIndex = i;
  if (*kind() != '\0') {
    preview(i);
    if (customizationType == 1 && audioPlayer) audioPlayer->play();
    setText(priceText, std::to_string(price(i)));
  }
  showActions(false);
}

void BusCustomizationScript::BuyButtonPressed() {
  const int p = price(itemSelectionIndex);
  // A balance equal to the price is enough; a shorter one opens the popup and changes nothing.
  if (Wallet::balance() < p) {
    setActive(notEnoughCoinsPopup, true);
    return;
  }
  Wallet::spend(p, std::string(kind()) + " " + std::to_string(itemSelectionIndex) + " of bus " +
                       std::to_string(busCurrentIndex));
  showActions(true);
  // Buying marks the item as owned but does not select it: the stored selection changes only
  // through SelectItem or a watched advertisement. The flag must be written before SetButtons
  // below rereads it.
  store().setInt(key(busCurrentIndex, kind(), "Locked", itemSelectionIndex), 1);
  if (SoundManager::instance) SoundManager::instance->CoinSound();
  SetButtons();
}

void BusCustomizationScript::SelectItem() {
  // Stored before leaving, because BackFromItemSelection shows whatever the store holds; the other
  // way round the old item would reappear.
  store().setInt(key(busCurrentIndex, kind(), "Selected"), itemSelectionIndex);
  BackFromItemSelection();
}

void BusCustomizationScript::WatchVideoToSelect() {
  const engine::Handle<BusCustomizationScript> self(this);
  const auto* menu = engine().findObjectOfType<MainMenuModel>(true);
  offerRewarded(
      self, [self] { self->WatchedVideoToSelect(); },
      menu != nullptr ? menu->failedRewardedAD : engine::ObjectHandle(),
      [self] {
        if (self) self->BackFromItemSelection();
      });
}

void BusCustomizationScript::WatchedVideoToSelect() {
  if (*kind() != '\0') {
    const int b = busCurrentIndex;
    const std::string selected = key(b, kind(), "Selected");
    // The former selection is saved before it is overwritten. With item 2 selected and item 5
    // watched, SelectedP becomes 2, TrialOn 1 and Selected 5.
    store().setInt(key(b, kind(), "SelectedP"), store().getInt(selected, 0));
    store().setInt(key(b, kind(), "TrialOn"), 1);
    store().setInt(selected, itemSelectionIndex);
    // The two buttons are switched by hand because a trial does not write the owned flag; the next
    // SetButtons shows the buy button again.
    if (engine::ObjectHandle* select = itemButton(itemSelectionIndex, true))
      setActive(*select, true);
    if (engine::ObjectHandle* buy = itemButton(itemSelectionIndex, false)) setActive(*buy, false);
    showActions(true);
  }
  if (SoundManager::instance) SoundManager::instance->CoinSound();
  BackFromItemSelection();
}

void BusCustomizationScript::WatchVideoToGetCoins() {
  const engine::Handle<BusCustomizationScript> self(this);
  offerRewarded(
      self, [] { Wallet::add(kCoinsForAd, "customization advertisement"); },
      engine::ObjectHandle());
}

void BusCustomizationScript::EnterItemSelection() {
  moveCamera(enterPos);
}

void BusCustomizationScript::BackFromItemSelection() {
  putOnStored();
  moveCamera(exitPos);
}

void BusCustomizationScript::LeftButton() {
  --busCurrentIndex;
  Initiliaze();
}

void BusCustomizationScript::RightButton() {
  ++busCurrentIndex;
  Initiliaze();
}

void BusCustomizationScript::moveCamera(float offset) {
  if (!cam || !currentBus) return;
  engine::Transform& t = cam->transform();
  // A move still running on the camera is stopped first, so that two tweens do not pull at the
  // same transform. The target is relative to the bus: a bus at x 12 with an offset of -3 sends
  // the camera to x 9.
  engine().service<engine::Tweens>().kill(&t);
  engine::tweenMoveAxis(t, engine::Axis::X, currentBus->transform().position().x + offset,
                        cameraMoveSeconds);
}

}  // namespace game
