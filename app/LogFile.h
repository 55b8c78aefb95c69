#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"

namespace app {

// $XDG_STATE_HOME/route62 (default ~/.local/state/route62); nullopt when neither is set.
std::optional<std::filesystem::path> stateDirectory();

// The log of the last runs for bug reports: route62.log is this run's, route62.log.1 the one
// before, up to route62.log.<kKeptRuns - 1>. Every line the log writes goes in, whatever the
// terminal shows.
class LogFile {
 public:
  static constexpr int kKeptRuns = 5;

  // Moves the older files along and starts a new route62.log in `dir`; the file stays closed
  // (and the log uncopied) when it cannot be written.
  LogFile(engine::Log& log, const std::filesystem::path& dir);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool open() const { return out_.is_open(); }
  static std::filesystem::path fileIn(const std::filesystem::path& dir, int run);

 private:
  engine::Log& log_;
  std::ofstream out_;
};

}  // namespace app
