/*
 * Lets the player pick an avatar, saves its index and keeps the avatar pictures in step.
 * SelectAvatar checks the index, updates its own picture, stores the index and then raises a
 * shared event that carries no data. Each listener reads the index back from the settings store,
 * so the store has to be written before the event is raised. Both components listen only between
 * onEnable and onDisable.
 */
#include "game/menu/ProfileSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/store/SettingsStore.h"
#include "game/state/GameConstants.h"

namespace game {

engine::Event<> ProfileSetting::OnProfileChange;

namespace {
// The event is static and outlives any single component, so a reset has to drop the subscribers
// that are left.
const engine::StaticReset profileReset{[] { ProfileSetting::OnProfileChange.clear(); }};

void showAvatar(const engine::Handle<engine::Image>& image,
                const std::shared_ptr<const ProfileScriptableObject>& set) {
  if (image && set) image->sprite = set->avatar(storedAvatar(*set));
}
}  // namespace

std::shared_ptr<engine::Sprite> ProfileScriptableObject::avatar(int index) const {
  if (Avatars.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(Avatars.size())) index = 0;
  return Avatars[static_cast<size_t>(index)];
}

int storedAvatar(const ProfileScriptableObject& set) {
  const int stored = engine::settings().getInt(GameConstants::currentAvatar, 0);
  if (stored >= 0 && stored < static_cast<int>(set.Avatars.size())) return stored;
  // The stored value is not corrected: with 5 avatars and 7 stored, this warns again on each
  // refresh.
  engine::Engine::current().log().warning("Profile: stored avatar " + std::to_string(stored) +
                                          " is not in the avatar set; showing avatar 0");
  return 0;
}

void ProfileSetting::SelectAvatar(int id) {
  // A bad id is turned away before the picture, the store or the listeners are touched.
  if (!profileScriptableObject || id < 0 ||
      id >= static_cast<int>(profileScriptableObject->Avatars.size())) {
    engine().log().warning("Profile: no avatar " + std::to_string(id));
    return;
  }
  if (_myAvatar) _myAvatar->sprite = profileScriptableObject->Avatars[static_cast<size_t>(id)];
  engine::settings().setInt(GameConstants::currentAvatar, id);
  if (OnProfileChange.size() > 0) OnProfileChange.invoke();
}

void ProfileSetting::UpdateProfile() {
  showAvatar(_myAvatar, profileScriptableObject);
}

void ProfileSetting::onEnable() {
  subscription_ = OnProfileChange.subscribe(*this, [this] { UpdateProfile(); });
}

void ProfileSetting::onDisable() {
  OnProfileChange.unsubscribe(subscription_);
}

void UpdateAvatar::wake() {
  // An image assigned beforehand is kept; otherwise the one on this object is used.
  if (!_myAvatar) _myAvatar = object().getComponent<engine::Image>();
}

void UpdateAvatar::UpdateMyAvatar() {
  showAvatar(_myAvatar, profileScriptableObject);
}

void UpdateAvatar::onEnable() {
  subscription_ = ProfileSetting::OnProfileChange.subscribe(*this, [this] { UpdateMyAvatar(); });
}

void UpdateAvatar::onDisable() {
  ProfileSetting::OnProfileChange.unsubscribe(subscription_);
}

}  // namespace game
