#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Image.h"

namespace platform {

// Decodes a downloaded picture (PNG, JPEG, BMP, ...) into RGBA; null with `error` set ("Cannot
// decode the image at <source>: <why>") when the bytes are not a picture it can use.
std::shared_ptr<const Image> decodeImage(std::string_view bytes, const std::string& source,
                                         std::string& error);

}  // namespace platform
