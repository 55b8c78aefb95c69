#include "game/presentation/Buttton.h"

#include "engine/core/Engine.h"
#include "game/presentation/CruiseHooks.h"

namespace game {

void Buttton::start() {
  mybtn = object().getComponent<engine::Image>();
}

void Buttton::onEnable() {
  cruiseSubscription_ = CruiseHooks::oncruise.subscribe(*this, [this] { refreshPicture(); });
}

void Buttton::onDisable() {
  CruiseHooks::oncruise.unsubscribe(cruiseSubscription_);
}

void Buttton::refreshPicture() {
  if (!mybtn) return;
  const auto* cruise = engine().findObjectOfType<CruiseHooks>(true);
  mybtn->sprite = cruise != nullptr && cruise->cruiseEngaged() ? cruison : cruisonoff;
}

void Buttton::ButtonToggle() {
  // Whichever way it goes, a pending auto-close is dropped: a second press closes for good.
  stopAllSequences();
  // Switching cruise off closes the panel behind this button's back: a press then opens it.
  if (IsOn && Button && !Button->activeSelf()) IsOn = false;
  if (IsOn) {
    if (Button) Button->setActive(false);
    IsOn = false;
    refreshPicture();
    return;
  }
  if (Button) Button->setActive(true);
  IsOn = true;
  startSequence(autoClose());
}

engine::Sequence Buttton::autoClose() {
  co_await engine::waitSeconds(kAutoCloseSeconds);
  if (Button && !Button->activeSelf()) {
    IsOn = false;  // already closed elsewhere
    co_return;
  }
  IsOn = true;
  ButtonToggle();
}

}  // namespace game
