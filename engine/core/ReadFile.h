#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A file that could not be read whole: what() is "<file>: <problem>".
class FileReadError : public std::runtime_error {
 public:
  FileReadError(std::filesystem::path file, std::string problem, bool missing);

  const std::filesystem::path& file() const { return file_; }
  const std::string& problem() const { return problem_; }
  // The file is not there at all (callers with a fallback for an absent file use it).
  bool missing() const { return missing_; }

 private:
  std::filesystem::path file_;
  std::string problem_;
  bool missing_;
};

// The usual bound for a text file the program reads: content, settings and service files.
inline constexpr std::uintmax_t kTextFileLimit = std::uintmax_t{16} << 20;

// Reads a regular file whole. A directory, a device, a pipe or a file larger than `maxBytes` is
// refused without reading it, so no reader waits on a pipe or fills memory from a huge file.
// Throws FileReadError.
std::string readFileWhole(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine
