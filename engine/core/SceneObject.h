#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

using SceneId = int;
inline constexpr SceneId kPersistentScene = -1;

// A node of the scene tree: name, tag, layer, active flag, ordered children, a transform and
// components. Created and owned by the Engine; refer to one through Handle<SceneObject>.
class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Engine& engine() const { return *engine_; }
  Lifetime& lifetime() { return lifetime_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneId scene() const { return scene_; }
  uint64_t creationIndex() const { return creationIndex_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  // Re-parents (nullptr: a root of its scene). keepWorld keeps the world position and rotation.
  void setParent(SceneObject* parent, bool keepWorld = true);
  SceneObject& root();
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  SceneObject& child(size_t index) const { return *children_.at(index); }
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  // A direct child by name, or a descendant by a path of names joined with '/'.
  SceneObject* findChild(std::string_view path) const;
  bool isChildOf(const SceneObject& ancestor) const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants, depth first in child order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const SceneObject& o) {
      if (found == nullptr) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.getComponents<T>())
        out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys the object and its descendants at the end of the frame.
  void destroy();
  bool destroyQueued() const { return destroyQueued_; }

  // Delivers a contact hook to every active and enabled component of this object.
  void sendTriggerEnter(SceneObject& other);
  void sendTriggerStay(SceneObject& other);
  void sendTriggerExit(SceneObject& other);
  void sendCollisionEnter(const Collision& c);
  void sendCollisionStay(const Collision& c);
  void sendCollisionExit(const Collision& c);

  // Pre-order walk; fn returns false to stop. Inactive subtrees are skipped unless asked for.
  template <class Fn>
  bool visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (const SceneObject* c : children_)
      if (!c->visit(includeInactive, fn)) return false;
    return true;
  }

 private:
  friend class Engine;
  SceneObject(Engine& engine, std::string name, SceneId scene, uint64_t creationIndex);

  void attach(std::unique_ptr<Component> component);
  void updateActiveInHierarchy();
  void setSceneRecursive(SceneId scene);
  template <class Hook>
  void sendToComponents(Hook&& hook);

  Engine* engine_;
  Lifetime lifetime_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool dying_ = false;  // inside its destruction: hooks may no longer re-enable it
  SceneId scene_;
  uint64_t creationIndex_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

using ObjectHandle = Handle<SceneObject>;

}  // namespace engine
