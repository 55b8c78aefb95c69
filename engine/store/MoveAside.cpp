/*
 * Moves a database file out of the way under a time-stamped name, first finding a name free for
 * the whole group of files, then renaming them one by one.
 */
#include "engine/store/MoveAside.h"

#include <ctime>
#include <string>

namespace engine {

std::string utcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

namespace {

bool taken(const std::filesystem::path& p) {
  // symlink_status does not follow links, so a link whose target is gone still counts as taken.
  return std::filesystem::exists(std::filesystem::symlink_status(p));
}

// Whether the name is free, sidecar names included: a stray sidecar left at a name would be taken
// for part of the database moved there.
bool isFree(const std::filesystem::path& target) {
  if (taken(target)) return false;
  for (std::string_view suffix : kSqliteSidecars) {
    std::filesystem::path sidecarTarget = target;
    sidecarTarget += suffix;
    if (taken(sidecarTarget)) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file,
                                std::chrono::system_clock::time_point now) {
  const std::string base = file.string() + ".damaged-" + utcStamp(now);
  std::filesystem::path target = base;
  // rename would silently replace an existing file, hence the search: if
  // ".damaged-20250102-030405" or its "-wal" exists, the next try ends in "-2".
  for (int n = 2; !isFree(target); ++n)
    target = base + "-" + std::to_string(n);

  std::filesystem::rename(file, target);
  for (std::string_view suffix : kSqliteSidecars) {
    std::filesystem::path sidecar = file;
    sidecar += suffix;
    // A sidecar may be absent, for instance after a clean close.
    if (!taken(sidecar)) continue;
    std::filesystem::path sidecarTarget = target;
    sidecarTarget += suffix;
    std::filesystem::rename(sidecar, sidecarTarget);
  }
  return target;
}

}  // namespace engine
