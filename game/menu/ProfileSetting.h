#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

// The avatar set, index 0 first.
struct ProfileScriptableObject {
  std::vector<std::shared_ptr<engine::Sprite>> Avatars;
  // The avatar at `index`; an index outside the set reads as avatar 0.
  std::shared_ptr<engine::Sprite> avatar(int index) const;
};

// The stored avatar index, checked against the set: out of range it falls back to 0 (with a
// warning naming the stored value).
int storedAvatar(const ProfileScriptableObject& set);

// The profile panel's avatar: choosing one stores it and tells every other avatar picture.
class ProfileSetting : public engine::Component {
 public:
  static engine::Event<> OnProfileChange;

  engine::Handle<engine::Image> _myAvatar;
  engine::Handle<engine::Text> _myNameTxt;
  std::shared_ptr<const ProfileScriptableObject> profileScriptableObject;

  void SelectAvatar(int id);
  void UpdateProfile();

  void onEnable() override;
  void onDisable() override;

 private:
  engine::Event<>::Id subscription_ = 0;
};

// Any other avatar picture: it follows the choice while enabled.
class UpdateAvatar : public engine::Component {
 public:
  engine::Handle<engine::Image> _myAvatar;
  std::shared_ptr<const ProfileScriptableObject> profileScriptableObject;

  void UpdateMyAvatar();

  void wake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Event<>::Id subscription_ = 0;
};

}  // namespace game
