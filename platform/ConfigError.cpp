/*
 * Joins file, place and problem into the what() text before the members take the strings by move.
 */
#include "platform/ConfigError.h"

namespace platform {

ConfigError::ConfigError(std::string file, std::string place, std::string problem)
    : std::runtime_error(file + ": " + (place.empty() ? "/" : place) + ": " + problem),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

}  // namespace platform
