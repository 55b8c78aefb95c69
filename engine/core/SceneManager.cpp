/*
 * Turns load requests into built scenes in two steps. load() and add() only look up an entry and
 * queue it with the current frame number; completePending() later hands the due requests to
 * build() in the order asked. A load by number destroys the scenes in loaded_ and becomes the
 * active one, while an added scene leaves the active one as it is.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::registerScene(int number, std::string name, Builder build) {
  if (find(number) != nullptr || find(name) != nullptr)
    throw std::invalid_argument("scene registered twice: " + name);
  entries_.push_back(Entry{number, std::move(name), std::move(build)});
}

// A negative number matches nothing, so several scenes may be registered with -1 and are then
// reachable by name only.
const SceneManager::Entry* SceneManager::find(int number) const {
  for (const auto& e : entries_)
    if (e.number == number && number >= 0) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::has(int number) const {
  return find(number) != nullptr;
}
bool SceneManager::has(std::string_view name) const {
  return find(name) != nullptr;
}

bool SceneManager::load(int number) {
  const Entry* e = find(number);
  if (e == nullptr) {
    engine_->log().error("Scene " + std::to_string(number) + " is not registered");
    return false;
  }
  pending_.push_back(Pending{e, false, engine_->clock().frameCount()});
  return true;
}

bool SceneManager::add(std::string_view name) {
  const Entry* e = find(name);
  if (e == nullptr) {
    engine_->log().error("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  pending_.push_back(Pending{e, true, engine_->clock().frameCount()});
  return true;
}

bool SceneManager::isLoaded(std::string_view name) const {
  return std::any_of(loaded_.begin(), loaded_.end(),
                     [&](const auto& kv) { return kv.second == name; });
}

std::vector<std::string> SceneManager::loadedNames() const {
  std::vector<std::string> out;
  for (const auto& kv : loaded_)
    out.push_back(kv.second);
  return out;
}

void SceneManager::completePending() {
  const uint64_t frame = engine_->clock().frameCount();
  std::vector<Pending> due;
  std::vector<Pending> later;
  // A load asked for in frame 10 builds in frame 11 at the earliest. The split ends before
  // anything is built, so a request made by a builder lands in pending_ for a later frame.
  for (const auto& p : pending_)
    (p.askedFrame < frame ? due : later).push_back(p);
  pending_ = std::move(later);
  for (const auto& p : due)
    build(*p.entry, p.additive);
}

void SceneManager::build(const Entry& entry, bool additive) {
  if (!additive) {
    // Ids handed out here start at 1, so the persistent scene (-1) is not in loaded_ and survives.
    for (const auto& kv : loaded_)
      engine_->destroyScene(kv.first);
    loaded_.clear();
  }
  const SceneId id = nextId_++;
  loaded_[id] = entry.name;
  if (!additive) {
    activeId_ = id;
    activeNumber_ = entry.number;
    activeName_ = entry.name;
  }
  engine_->buildScene_ = id;
  {
    Engine::ActivationHold hold(*engine_);
    entry.build(*engine_);
  }
  // Only an additive build makes a difference here: the build scene goes back from the added scene
  // to the active one.
  engine_->buildScene_ = activeId_;
}

}  // namespace engine
