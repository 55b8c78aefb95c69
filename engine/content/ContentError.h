#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be used: which file, where in it (a JSON pointer such as
// /levels/3/legs/0/stop), and what is wrong.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string place, std::string problem);

  const std::string& file() const { return file_; }
  const std::string& place() const { return place_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string place_;
  std::string problem_;
};

}  // namespace engine
