#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/RemoteValue.h"

namespace platform {

// Result of the provider's check of its platform dependencies.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* toString(DependencyStatus status);

// How an asynchronous task of the provider ended.
enum class TaskStatus { Completed, Faulted, Canceled };

// The analytics and remote-configuration provider ("Vantor"). Completions run on the main thread
// between frames, never inside the call that started them.
class Vantor {
 public:
  virtual ~Vantor() = default;

  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void setDefaults(const RemoteValueMap& defaults, std::function<void()> done) = 0;
  // Fetches the served values unless the last fetch is younger than `cacheExpiration`.
  virtual void fetch(std::chrono::seconds cacheExpiration,
                     std::function<void(TaskStatus)> done) = 0;
  // Makes the fetched values the ones read; `done` tells whether anything changed.
  virtual void activate(std::function<void(bool)> done) = 0;
  virtual RemoteConfigValue getValue(const std::string& key) const = 0;

  virtual void logEvent(const std::string& name) = 0;
  virtual void logEvent(const std::string& name, const std::string& parameterName,
                        const std::string& parameterValue) = 0;
};

}  // namespace platform
