#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventLog.h"
#include "platform/Scheduler.h"
#include "platform/Vantor.h"

namespace engine {
class Engine;
}

namespace platform {

// The analytics and remote-configuration provider as it behaves on this machine. What it serves
// is read from "vantor.json" in the data directory at every dependency check and fetch, so a
// person or a script can set it:
//   { "dependencyStatus": "Available", "fetch": "completed" | "faulted" | "canceled",
//     "seconds": 0.1, "values": { "<key>": true | 12 | 1.5 | "text" } }
// (every member optional). A file that cannot be used is logged with its place and problem and
// makes the check fail ("UnavailableInvalid") and the fetch fault. Sent events are appended to
// "analytics-events.jsonl" there, one JSON object a line.
class LocalVantor : public Vantor {
 public:
  struct Served {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    TaskStatus fetchResult = TaskStatus::Completed;
    double seconds = 0.1;  // real seconds each asynchronous step takes
    RemoteValueMap values{};
  };
  struct SentEvent {
    std::string name;
    std::string parameterName;
    std::string parameterValue;
    friend bool operator==(const SentEvent&, const SentEvent&) = default;
  };

  static constexpr const char* kServedFile = "vantor.json";
  static constexpr const char* kEventsFile = "analytics-events.jsonl";

  explicit LocalVantor(engine::Engine& engine, std::filesystem::path dataDir = {});

  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void setDefaults(const RemoteValueMap& defaults, std::function<void()> done) override;
  void fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done) override;
  void activate(std::function<void(bool)> done) override;
  RemoteConfigValue getValue(const std::string& key) const override;
  void logEvent(const std::string& name) override;
  void logEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue) override;

  // Serves these answers instead of the file's (tests).
  void serve(Served served) { programmatic_ = std::move(served); }
  const std::vector<SentEvent>& events() const { return events_; }
  size_t eventCount(const std::string& name) const;
  int fetchCalls() const { return fetchCalls_; }
  const RemoteValueMap& defaults() const { return defaults_; }

  // Reads a served file's text; throws engine::ContentError.
  static Served parseServed(const std::string& text, const std::string& fileName);

 private:
  Served current() const;
  void append(const SentEvent& event);

  engine::Engine* engine_;
  std::shared_ptr<Scheduler> scheduler_;
  std::filesystem::path dataDir_;
  EventLog eventsLog_;
  std::optional<Served> programmatic_;
  RemoteValueMap defaults_;
  RemoteValueMap fetched_;
  RemoteValueMap active_;
  std::optional<std::chrono::system_clock::time_point> lastFetch_;
  std::vector<SentEvent> events_;
  int fetchCalls_ = 0;
};

}  // namespace platform
