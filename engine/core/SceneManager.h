#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

// Scene builders by number and name, and the loads asked for this frame. A load completes at the
// start of a later frame, as an asynchronous load would: loading by number replaces every scene
// but the persistent one; adding by name builds one more scene beside the others.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  explicit SceneManager(Engine& engine) : engine_(&engine) {}

  void registerScene(int number, std::string name, Builder build);
  bool has(int number) const;
  bool has(std::string_view name) const;

  // Both return false (and log) for an unknown scene.
  bool load(int number);
  bool add(std::string_view name);
  bool loading() const { return !pending_.empty(); }

  // The main scene: the last one loaded by number (-1 before the first load).
  int activeNumber() const { return activeNumber_; }
  const std::string& activeName() const { return activeName_; }
  SceneId activeId() const { return activeId_; }
  bool isLoaded(std::string_view name) const;
  std::vector<std::string> loadedNames() const;

  // Engine side: completes the loads asked for before this frame.
  void completePending();

 private:
  struct Entry {
    int number;
    std::string name;
    Builder build;
  };
  struct Pending {
    const Entry* entry;
    bool additive;
    uint64_t askedFrame;
  };
  const Entry* find(int number) const;
  const Entry* find(std::string_view name) const;
  void build(const Entry& entry, bool additive);

  Engine* engine_;
  std::vector<Entry> entries_;
  std::vector<Pending> pending_;
  std::map<SceneId, std::string> loaded_;
  int activeNumber_ = -1;
  std::string activeName_;
  SceneId activeId_ = 0;
  SceneId nextId_ = 1;
};

}  // namespace engine
