#include "engine/content/ContentError.h"

#include "engine/core/ShortText.h"

namespace engine {

namespace {

// A problem may echo a value of any size from the file; the line stays readable, the place whole.
constexpr size_t kProblemBytes = 300;

}  // namespace

ContentError::ContentError(std::string file, std::string place, std::string problem)
    : std::runtime_error(file + ": " + (place.empty() ? "/" : place) + ": " +
                         shortened(problem, kProblemBytes)),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(shortened(problem, kProblemBytes)) {}

}  // namespace engine
