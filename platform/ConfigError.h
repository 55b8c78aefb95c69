#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A data file that cannot be used, told as the file, the place inside it (a JSON pointer such as
// "/units/abc/loadSeconds") and the problem, so a person can find and mend it.
class ConfigError : public std::runtime_error {
 public:
  ConfigError(std::string file, std::string place, std::string problem);

  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string place_;
  std::string problem_;
};

}  // namespace platform
