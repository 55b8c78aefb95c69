#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Image.h"

namespace platform {

// Reads and decodes a picture file (PNG, JPEG, ...) of at most 32 MB; null with `error` set
// (naming `source`) when it cannot be read or decoded.
std::shared_ptr<const Image> readImageFile(const std::filesystem::path& path,
                                           const std::string& source, std::string& error);

}  // namespace platform
