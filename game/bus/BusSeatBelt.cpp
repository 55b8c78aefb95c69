// The seat-belt button and its fastening animation.
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/bus/BusManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/SceneHelpers.h"

namespace game {

namespace {
// Used for the slides and for the delayed call in SeatBeltToggle, so the ending comes at the same
// moment with or without a panel.
constexpr float kBeltSeconds = 1.5f;
constexpr float kPulseSeconds = 1;

// Slides one belt half of the panel to `x`; null when the panel has no such half.
engine::Tween* slideHalf(const engine::ObjectHandle& panel, size_t half, float x) {
  // The index must be below the child count: half 1 needs a panel with at least two children.
  if (!panel || panel->childCount() <= half) return nullptr;
  auto* rect = panel->child(half).getComponent<engine::RectTransform>();
  if (rect == nullptr) return nullptr;
  return &engine::tweenAnchoredPosition(*rect, {x, 0}, kBeltSeconds);
}
}  // namespace

engine::Image* BusManager::seatBeltImage() const {
  return seatBeltButton ? seatBeltButton->object().getComponent<engine::Image>() : nullptr;
}

// Starts two endless tweens, the scale on the button's transform and the alpha on its image. They
// have different targets, so seatBeltFastened has to kill each one separately.
void BusManager::pulseSeatBeltButton() {
  if (!seatBeltButton) return;
  engine::tweenScale(seatBeltButton->transform(), 1.2f, kPulseSeconds)
      .setLoops(engine::Tween::kForever, engine::LoopType::BackAndForth);
  if (engine::Image* image = seatBeltImage()) {
    image->color = engine::kRed;
    engine::tweenAlpha(*image, 0.5f, kPulseSeconds)
        .setLoops(engine::Tween::kForever, engine::LoopType::BackAndForth);
  }
}

void BusManager::seatBeltFastened() {
  if (!seatBeltButton) return;
  engine::Image* image = seatBeltImage();
  if (image == nullptr) return;
  auto& tweens = engine().service<engine::Tweens>();
  tweens.kill(image);  // the pulse would fight the fade back to full
  // Keeps the alpha the pulse had reached, so the fade to full starts from there without a jump.
  image->color = {engine::kGreen.r, engine::kGreen.g, engine::kGreen.b, image->alpha()};
  // The callback runs a second later, when the button may be gone; a handle can be tested then, a
  // raw pointer could not.
  const engine::Handle<engine::Button> button = seatBeltButton;
  engine::tweenAlpha(*image, 1, kPulseSeconds).onComplete([button] {
    if (!button) return;
    auto& runner = button->engine().service<engine::Tweens>();
    runner.kill(&button->transform());
    engine::tweenScale(button->transform(), 1.0f, kPulseSeconds);
  });
}

void BusManager::SeatBeltToggle() {
  // Blocked until `done` runs, so a second press cannot flip the belt state in the middle of the
  // animation.
  if (seatBeltButton) seatBeltButton->interactable = false;
  if (SoundManager* sound = SoundManager::instance.get()) sound->BusSound(seatBeltSound);
  // Read before the flip, because the slide distance and the ending both depend on the direction
  // of the change.
  const bool unfastening = isSeatBeltOn;
  isSeatBeltOn = !isSeatBeltOn;
  setActive(seatBelt, true);
  // The halves move to mirrored positions: fastening takes them to 150 and -150, unfastening to
  // 250 and -250.
  const float reach = unfastening ? 250.0f : 150.0f;
  slideHalf(seatBelt, 1, -reach);
  const engine::Handle<BusManager> self = this;
  auto done = [self, unfastening] {
    if (!self) return;
    setActive(self->seatBelt, false);
    if (self->seatBeltButton) self->seatBeltButton->interactable = true;
    if (unfastening)
      self->pulseSeatBeltButton();
    else
      self->seatBeltFastened();
  };
  // Only half 0 carries the callback, so the ending runs once. If that half is missing a timer
  // takes its place; otherwise the button would stay blocked.
  if (engine::Tween* half = slideHalf(seatBelt, 0, reach))
    half->onComplete(done);
  else
    engine().service<engine::Tweens>().delayedCall(kBeltSeconds, done).setTarget(*this);
}

}  // namespace game
