/*
 * Answers dependency checks, remote-configuration fetches and analytics calls from a local JSON
 * file or from answers set in code. Fetched values pass through two stages: fetch fills fetched_,
 * activate copies that to active_, and getValue looks in active_ and then in the defaults, so a
 * fetch alone changes nothing a caller reads. Asynchronous calls settle their answer at once and
 * pass it to the callback through the scheduler. Events are kept in memory for counting and also
 * go to the event log.
 */
#include "platform/LocalVantor.h"

#include <algorithm>
#include <fstream>

#include "engine/content/ContentNode.h"
#include "engine/core/Engine.h"
#include "engine/core/ReadFile.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// parseServed matches names against this list, so a status left out here is refused in the file
// even if toString knows it.
constexpr DependencyStatus kAllStatuses[] = {DependencyStatus::Available,
                                             DependencyStatus::UnavailableDisabled,
                                             DependencyStatus::UnavailableInvalid,
                                             DependencyStatus::UnavailableMissing,
                                             DependencyStatus::UnavailablePermission,
                                             DependencyStatus::UnavailableUpdating,
                                             DependencyStatus::UnavailableUpdaterequired,
                                             DependencyStatus::UnavailableOther};

}  // namespace

const char* toString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

// Members are initialised in declaration order, so dataDir_ already holds the path when eventsLog_
// is built from it; the parameter has been moved from by then.
LocalVantor::LocalVantor(engine::Engine& engine, std::filesystem::path dataDir)
    : engine_(&engine),
      scheduler_(Scheduler::create(engine)),
      dataDir_(std::move(dataDir)),
      eventsLog_(engine, dataDir_.empty() ? std::filesystem::path{} : dataDir_ / kEventsFile) {}

// Starts from Served's defaults and overwrites just the members present, so {"seconds": 2} still
// means Available and Completed with no values.
LocalVantor::Served LocalVantor::parseServed(const std::string& text, const std::string& fileName) {
  const auto root = engine::ContentNode::parse(text, fileName);
  if (!root.isObject()) root.fail("should be an object");
  Served s;
  if (root.has("dependencyStatus")) {
    const std::string name = root.text("dependencyStatus");
    auto it = std::find_if(std::begin(kAllStatuses), std::end(kAllStatuses),
                           [&](DependencyStatus st) { return name == toString(st); });
    if (it == std::end(kAllStatuses))
      root.field("dependencyStatus").fail("is not a dependency status");
    s.dependencyStatus = *it;
  }
  if (root.has("fetch")) {
    const std::string v = root.text("fetch");
    if (v == "completed") {
      s.fetchResult = TaskStatus::Completed;
    } else if (v == "faulted") {
      s.fetchResult = TaskStatus::Faulted;
    } else if (v == "canceled") {
      s.fetchResult = TaskStatus::Canceled;
    } else {
      root.field("fetch").fail("should be \"completed\", \"faulted\" or \"canceled\"");
    }
  }
  s.seconds = root.number("seconds", 0, 600, static_cast<float>(s.seconds));
  if (auto values = root.childIfPresent("values")) {
    for (const std::string& key : values->keys()) {
      const auto v = values->field(key);
      // The JSON kind picks the type stored, from which RemoteConfigValue later converts: true
      // stays a bool, 12 a 64-bit integer, 1.5 a double.
      switch (v.kind()) {
        case engine::ContentNode::Kind::Flag:
          s.values[key] = v.asFlag();
          break;
        case engine::ContentNode::Kind::Integer:
          s.values[key] = v.asLong(INT64_MIN, INT64_MAX);
          break;
        case engine::ContentNode::Kind::Number:
          s.values[key] = v.asDouble(-1.7e308, 1.7e308);
          break;
        case engine::ContentNode::Kind::Text:
          s.values[key] = v.asText();
          break;
        default:
          v.fail("should be true, false, a number or a text");
      }
    }
  }
  root.finish();
  return s;
}

// Answers set by serve() win over the file, which is otherwise read afresh on each call. With no
// directory or no file the defaults apply, so a fetch completes with an empty value map; a
// malformed file gives a faulted fetch instead.
LocalVantor::Served LocalVantor::current() const {
  if (programmatic_) return *programmatic_;
  if (dataDir_.empty()) return {};
  const std::filesystem::path file = dataDir_ / kServedFile;
  std::string problem;
  try {
    return parseServed(engine::readFileWhole(file, engine::kTextFileLimit), file.string());
  } catch (const engine::FileReadError& e) {
    if (e.missing()) return {};
    problem = e.what();
  } catch (const engine::ContentError& e) {
    problem = e.what();
  }
  engine_->log().error("Remote configuration file not used: " + problem);
  Served broken;
  broken.dependencyStatus = DependencyStatus::UnavailableInvalid;
  broken.fetchResult = TaskStatus::Faulted;
  return broken;
}

void LocalVantor::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  const Served s = current();
  scheduler_->after(s.seconds,
                    [done = std::move(done), status = s.dependencyStatus] { done(status); });
}

void LocalVantor::setDefaults(const RemoteValueMap& defaults, std::function<void()> done) {
  defaults_ = defaults;
  scheduler_->after(current().seconds, std::move(done));
}

void LocalVantor::fetch(std::chrono::seconds cacheExpiration,
                        std::function<void(TaskStatus)> done) {
  ++fetchCalls_;
  const auto now = engine_->wallClock().utcNow();
  // A repeat within cacheExpiration reports Completed without consulting current(). With 3600 s
  // and a success at 12:00, a call at 12:30 is answered this way, while one at 13:00 is not, as
  // 3600 < 3600 is false.
  if (lastFetch_ && now - *lastFetch_ < cacheExpiration) {
    scheduler_->post([done = std::move(done)] { done(TaskStatus::Completed); });
    return;
  }
  const Served s = current();
  // s and now are copied at the call, so editing the file during the delay does not affect this
  // fetch, and the cache period counts from its start. A faulted or canceled fetch keeps the
  // earlier fetched_ values and starts no cache period.
  scheduler_->after(s.seconds, [this, s, now, done = std::move(done)] {
    if (s.fetchResult == TaskStatus::Completed) {
      fetched_ = s.values;
      lastFetch_ = now;
    }
    done(s.fetchResult);
  });
}

void LocalVantor::activate(std::function<void(bool)> done) {
  // Compared before the copy, since afterwards the two maps are equal. A second activate with no
  // fetch between reports false.
  const bool changed = active_ != fetched_;
  active_ = fetched_;
  scheduler_->post([done = std::move(done), changed] { done(changed); });
}

RemoteConfigValue LocalVantor::getValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, ValueSource::Default};
  return {};
}

void LocalVantor::logEvent(const std::string& name) {
  append({name, "", ""});
}

void LocalVantor::logEvent(const std::string& name, const std::string& parameterName,
                           const std::string& parameterValue) {
  append({name, parameterName, parameterValue});
}

size_t LocalVantor::eventCount(const std::string& name) const {
  return static_cast<size_t>(std::count_if(events_.begin(), events_.end(),
                                           [&](const SentEvent& e) { return e.name == name; }));
}

void LocalVantor::append(const SentEvent& event) {
  events_.push_back(event);
  nlohmann::json line = {{"name", event.name}};
  // An event without a parameter gets no "parameters" member. The nested braces build an object,
  // so parameter "level" with value "3" gives {"level": "3"}.
  if (!event.parameterName.empty())
    line["parameters"] = {{event.parameterName, event.parameterValue}};
  eventsLog_.append(std::move(line));
}

}  // namespace platform
