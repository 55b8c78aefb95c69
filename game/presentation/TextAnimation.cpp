#include "game/presentation/TextAnimation.h"

#include "engine/core/Engine.h"
#include "engine/ui/Utf8.h"
#include "game/presentation/GameplayHooks.h"

namespace game {

void TextAnimation::onEnable() {
  if (!MyText) {
    engine().log().warning("TextAnimation on " + object().name() + " has no text to type");
    return;
  }
  arr = MyText->text;
  MyText->text.clear();
  // OK belongs to the whole objective: a panel shown again must not offer it half-typed.
  if (engine::SceneObject* ok = okButton()) ok->setActive(false);
  startSequence(typeOut());
}

engine::SceneObject* TextAnimation::okButton() {
  const auto* hooks = engine().findObjectOfType<GameplayHooks>(true);
  return hooks != nullptr ? hooks->objectiveOkButton() : nullptr;
}

engine::Sequence TextAnimation::typeOut() {
  // Whole characters, so a multi-byte letter never shows half-typed.
  for (size_t at = 0; at < arr.size();) {
    const size_t n = engine::utf8::charLength(arr, at);
    if (!MyText) co_return;
    MyText->text += arr.substr(at, n);
    at += n;
    co_await engine::waitRealSeconds(kCharacterSeconds);
  }
  showOkButton();
}

void TextAnimation::showOkButton() {
  engine::SceneObject* ok = okButton();
  if (ok == nullptr) {
    engine().log().warning("TextAnimation: no objective OK button to show");
    return;
  }
  ok->setActive(true);
}

}  // namespace game
