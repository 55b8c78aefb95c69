#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Why a settings store file could not be opened: damaged, or not readable and writable. The message
// names the file, the problem, and what the player can do; the file itself is never modified when
// this is thrown.
class StoreError : public std::runtime_error {
 public:
  enum class Kind { Damaged, Unreadable };

  static StoreError damaged(const std::filesystem::path& file, const std::string& problem);
  static StoreError unreadable(const std::filesystem::path& file, const std::string& problem);

  Kind kind() const { return kind_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  StoreError(Kind kind, std::filesystem::path file, const std::string& message)
      : std::runtime_error(message), kind_(kind), file_(std::move(file)) {}

  Kind kind_;
  std::filesystem::path file_;
};

}  // namespace engine
