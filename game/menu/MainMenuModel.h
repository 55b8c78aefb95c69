#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/presentation/MenuHooks.h"
#include "game/rewards/TimedUnlock.h"

namespace game {

// A mode's card on the mode selection: its button and the overlay that covers it while locked.
struct ModeCard {
  engine::Handle<engine::Button> button;
  engine::ObjectHandle lock;
};

// The main menu's scene references. What the Parts keep in one field per mode is a list indexed
// by mode number here, so the mode table, not the code, says which modes have what.
class MainMenuModel : public engine::Component, public MenuHooks {
 public:
  engine::ObjectHandle loading;
  engine::ObjectHandle mainmenu;
  std::vector<engine::Handle<engine::Text>> coinTexts;
  std::vector<engine::ObjectHandle> coinRewardObjects;
  engine::ObjectHandle busSelection;
  engine::ObjectHandle modeSelection;
  // The level-selection panel of each mode with numbered levels (empty for the others).
  std::vector<engine::ObjectHandle> levelSelections;
  // By mode: the object whose children are the mode's level entries in level order (each with its
  // locked, next-level and cleared markers as children 0, 1 and 2); empty for other modes.
  std::vector<engine::ObjectHandle> levels;
  std::vector<ModeCard> modeCards;  // by mode; empty for modes the menu does not offer
  engine::ObjectHandle failedRewardedAD;
  engine::Handle<TimedUnlock> watch250Lock;
  engine::ObjectHandle watch250LockGO;
  engine::ObjectHandle profileScreen;
  engine::Handle<engine::InputField> driverNameIF;
  engine::Handle<engine::Text> driverName;
  engine::ObjectHandle garage;
  engine::ObjectHandle garageItems;

  engine::SceneObject* levelsOf(int mode) const;
  const ModeCard* cardOf(int mode) const;
  engine::SceneObject* levelSelectionOf(int mode) const;

  int levelButtonCount(int mode) const override;
};

}  // namespace game
