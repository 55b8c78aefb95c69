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
  startSequence(typeOut());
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
  const auto* hooks = engine().findObjectOfType<GameplayHooks>(true);
  engine::SceneObject* ok = hooks != nullptr ? hooks->objectiveOkButton() : nullptr;
  if (ok == nullptr) {
    engine().log().warning("TextAnimation: no objective OK button to show");
    return;
  }
  ok->setActive(true);
}

}  // namespace game
