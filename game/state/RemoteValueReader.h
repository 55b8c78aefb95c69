#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace game {

// Reads boolean switches from the remote configuration. The service layer installs its reader;
// until it does (or once its owner is gone) there is none and callers keep their defaults.
class RemoteValueReader {
 public:
  virtual ~RemoteValueReader() = default;
  virtual bool getRemoteValuebool(const std::string& key, bool fallback) = 0;

  // The reader stays installed while `owner` lives.
  static void install(engine::Lifetime& owner, RemoteValueReader& reader);
  static RemoteValueReader* current();
};

}  // namespace game
