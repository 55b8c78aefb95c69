#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace platform {

// A local service's record of what it did, for a person to read: one JSON object a line, with
// the device's time, appended to a file of the data directory. With no file it records nothing.
class EventLog {
 public:
  EventLog(engine::Engine& engine, std::filesystem::path file);

  void append(nlohmann::json line);
  const std::filesystem::path& file() const { return file_; }

 private:
  engine::Engine* engine_;
  std::filesystem::path file_;
};

}  // namespace platform
