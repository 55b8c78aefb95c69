#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace game {

// Small null-safe steps on configured references: scene data may leave any of them unset.

inline void setActive(const engine::ObjectHandle& object, bool on) {
  if (object) object->setActive(on);
}

// Switches the object of a configured component.
template <class T>
void setActive(const engine::Handle<T>& component, bool on) {
  if (component) component->object().setActive(on);
}

// Switches the parent of a configured component's object (the widget a label sits in).
template <class T>
void setParentActive(const engine::Handle<T>& component, bool on) {
  if (component && component->object().parent() != nullptr)
    component->object().parent()->setActive(on);
}

inline void setText(const engine::Handle<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

inline bool isActive(const engine::ObjectHandle& object) {
  return object && object->activeSelf();
}

// A delayed call of the tweening library on real time (it fires while the game is paused) that
// ends with its owner.
template <class Owner>
void afterRealSeconds(Owner& owner, double seconds, std::function<void()> fn) {
  owner.engine()
      .template service<engine::Tweens>()
      .delayedCall(seconds, std::move(fn), engine::TimeKind::Real)
      .setTarget(owner);
}

}  // namespace game
