#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The files SQLite keeps next to a database, which belong to it and travel with it.
inline constexpr std::array<std::string_view, 3> kSqliteSidecars = {"-wal", "-shm", "-journal"};

// The time stamp of names set aside: "YYYYMMDD-HHMMSS", UTC.
std::string utcStamp(std::chrono::system_clock::time_point now);

// Renames `file` and its sidecars to `<file>.damaged-<YYYYMMDD-HHMMSS>` (UTC of `now`), adding
// "-2", "-3", ... when that name is taken, so an earlier one is never overwritten. Returns the new
// path of `file`. Throws std::filesystem::filesystem_error when a rename fails.
std::filesystem::path moveAside(const std::filesystem::path& file,
                                std::chrono::system_clock::time_point now);

}  // namespace engine
