/*
 * Reacts to the bus in two ways: the trigger volume halts and releases the walk, and a solid hit
 * runs the death once, guarded by `once`.
 */
#include "game/bus/KillNpc.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/nav/PathCart.h"
#include "engine/physics/Collider.h"
#include "game/presentation/SoundManager.h"

namespace game {

namespace {
constexpr float kWalkSpeed = 2;  // m/s when the bus has passed
constexpr double kHideSeconds = 3;
}  // namespace

void KillNpc::triggerEnter(engine::SceneObject& other) {
  if (other.tag() == "Player") waitForBus(true);
}

void KillNpc::triggerExit(engine::SceneObject& other) {
  if (other.tag() == "Player") waitForBus(false);
}

void KillNpc::waitForBus(bool stop) {
  if (auto* anim = object().getComponent<engine::AnimationController>())
    anim->setBool("Stop", stop);
  // Leaving sets the speed to 2 whatever the cart had before the bus came, so a different speed
  // set on the cart is lost after the first visit.
  if (auto* cart = object().getComponentInParent<engine::PathCart>())
    cart->speed = stop ? 0 : kWalkSpeed;
}

void KillNpc::collisionEnter(const engine::Collision& collision) {
  if (once || collision.other == nullptr || collision.other->tag() != "Player") return;
  once = true;
  // Only solid colliders are switched off, so the body no longer blocks the bus; the trigger ones
  // stay enabled.
  for (auto* collider : object().getComponents<engine::Collider>())
    if (!collider->isTrigger()) collider->setEnabled(false);
  if (SoundManager* sound = SoundManager::instance.get()) sound->NpcScream(myAudio);
  if (auto* anim = object().getComponent<engine::AnimationController>()) anim->setTrigger("Death");
  // The delayed call keeps a handle and tests it, because the object may be gone by the time it
  // runs.
  const engine::ObjectHandle pedestrian = &object();
  callLater("Hide", kHideSeconds, [pedestrian] {
    if (pedestrian) pedestrian->setActive(false);
  });
}

}  // namespace game
