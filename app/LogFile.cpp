#include "app/LogFile.h"

#include <cstdlib>

namespace app {

std::optional<std::filesystem::path> stateDirectory() {
  // Relative values are ignored, as the XDG base directory rules ask.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr) {
    std::filesystem::path base = xdg;
    if (base.is_absolute()) return base / "route62";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "state" / "route62";
}

std::filesystem::path LogFile::fileIn(const std::filesystem::path& dir, int run) {
  return dir / (run == 0 ? std::string("route62.log") : "route62.log." + std::to_string(run));
}

LogFile::LogFile(engine::Log& log, const std::filesystem::path& dir) : log_(log) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Oldest first, so each move lands on a name just freed; a missing file is simply skipped.
  std::filesystem::remove(fileIn(dir, kKeptRuns - 1), ec);
  for (int run = kKeptRuns - 2; run >= 0; --run)
    std::filesystem::rename(fileIn(dir, run), fileIn(dir, run + 1), ec);
  out_.open(fileIn(dir, 0), std::ios::out | std::ios::trunc);
  if (!out_.is_open()) return;
  log_.setCopy([this](const engine::LogLine& line) {
    const char* prefix = line.level == engine::LogLevel::Error     ? "error: "
                         : line.level == engine::LogLevel::Warning ? "warning: "
                                                                   : "";
    out_ << prefix << line.text << '\n';
    // Flushed by line so a crash keeps what led to it.
    out_.flush();
  });
}

LogFile::~LogFile() {
  log_.setCopy({});
}

}  // namespace app
