/*
 * Keeps the scene tree consistent while objects are re-parented, renamed and switched on or off,
 * and passes contact hooks on to components. activeInHierarchy_ caches the combination of an
 * object's own flag and its parent's, so both setActive() and setParent() end in
 * updateActiveInHierarchy(). Changes to names, paths, sibling order or activity are reported to
 * the engine through objectsChanged().
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name, SceneId scene, uint64_t creationIndex)
    : engine_(&engine),
      transform_(*this),
      name_(std::move(name)),
      scene_(scene),
      creationIndex_(creationIndex) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer must be within 0..31");
  layer_ = layer;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  updateActiveInHierarchy();
}

void SceneObject::updateActiveInHierarchy() {
  const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Flags first for the whole subtree, so hooks see a consistent tree; then hooks parent first.
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    const bool v = o->activeSelf_ && (o->parent_ == nullptr || o->parent_->activeInHierarchy_);
    // An object's flag depends only on its own activeSelf_ and its parent's flag, so where it
    // stays the same nothing below can change and the subtree is skipped.
    if (v == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = v;
    o->engine_->objectsChanged();
    changed.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(*it);
  }
  // All objects in changed switched to the value of now: those kept off by their own activeSelf_
  // were inactive already and were skipped above.
  for (SceneObject* o : changed) {
    for (const auto& c : o->components_) {
      if (!now) engine_->sequences().stopAll(c.get());
      engine_->refresh(*c);
    }
  }
}

void SceneObject::setName(std::string name) {
  name_ = std::move(name);
  engine_->objectsChanged();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Without this check the parent links could form a loop, and root() would never return.
  if (parent != nullptr && (parent == this || parent->isChildOf(*this)))
    throw std::invalid_argument("cannot parent an object under itself: " + name_);
  // Read while the old parent is still linked, because the world pose depends on it.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    // The whole subtree moves to the new parent's scene; detaching to nullptr leaves the scene as
    // it was.
    setSceneRecursive(parent_->scene_);
  }
  transform_.invalidate();
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  engine_->objectsChanged();  // its path changed
  // Comes last so that component hooks run by a change of activity see the new parent, scene and
  // pose.
  updateActiveInHierarchy();
}

void SceneObject::setSceneRecursive(SceneId scene) {
  scene_ = scene;
  for (SceneObject* c : children_)
    c->setSceneRecursive(scene);
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_ != nullptr)
    o = o->parent_;
  return *o;
}

size_t SceneObject::siblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::setSiblingIndex(size_t index) {
  if (parent_ == nullptr) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // The object is already out of the list, so the index counts among the others and is capped at
  // the end. With A, B, C, moving A to 1 gives B, A, C and moving it to 9 gives B, C, A.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
  engine_->objectsChanged();  // the first of two same-named siblings may be another now
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (SceneObject* c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string_view::npos) return c;
    // A miss goes on to the next child of the same name, so "a/b" is found even when only the
    // second "a" has a "b".
    if (SceneObject* deeper = c->findChild(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  engine_->registerComponent(c);
  engine_->refresh(c);
}

void SceneObject::destroy() {
  engine_->queueDestroy(*this);
}

template <class Hook>
void SceneObject::sendToComponents(Hook&& hook) {
  if (!activeInHierarchy_) return;
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Tested at each component's turn, so one that an earlier hook disabled is passed over.
    if (c->activeAndEnabled()) hook(*c);
  }
}

void SceneObject::sendTriggerEnter(SceneObject& other) {
  sendToComponents([&](Component& c) { c.triggerEnter(other); });
}
void SceneObject::sendTriggerStay(SceneObject& other) {
  sendToComponents([&](Component& c) { c.triggerStay(other); });
}
void SceneObject::sendTriggerExit(SceneObject& other) {
  sendToComponents([&](Component& c) { c.triggerExit(other); });
}
void SceneObject::sendCollisionEnter(const Collision& col) {
  sendToComponents([&](Component& c) { c.collisionEnter(col); });
}
void SceneObject::sendCollisionStay(const Collision& col) {
  sendToComponents([&](Component& c) { c.collisionStay(col); });
}
void SceneObject::sendCollisionExit(const Collision& col) {
  sendToComponents([&](Component& c) { c.collisionExit(col); });
}

}  // namespace engine
