#include "platform/ImageFile.h"

#include "engine/core/ReadFile.h"
#include "platform/ImageDecoding.h"

namespace platform {

namespace {

// Pictures here are small; a file far larger is not one.
constexpr std::uintmax_t kImageFileLimit = std::uintmax_t{32} << 20;

}  // namespace

std::shared_ptr<const Image> readImageFile(const std::filesystem::path& path,
                                           const std::string& source, std::string& error) {
  std::string bytes;
  try {
    bytes = engine::readFileWhole(path, kImageFileLimit);
  } catch (const engine::FileReadError& e) {
    error = "Cannot read the image at " + source + ": " + e.problem();
    return nullptr;
  }
  return decodeImage(bytes, source, error);
}

}  // namespace platform
