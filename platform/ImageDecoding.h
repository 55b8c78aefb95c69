#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Image.h"

namespace platform {

// Promotion pictures are icons and screen-sized images; a larger one is refused before it is
// decoded (at 4 bytes a pixel this side allows 64 MiB).
inline constexpr int kMaxImageSide = 4096;

// Decodes a downloaded picture (PNG, JPEG, BMP, ...) into RGBA; null with `error` set ("Cannot
// decode the image at <source>: <why>") when the bytes are not a picture it can use.
std::shared_ptr<const Image> decodeImage(std::string_view bytes, const std::string& source,
                                         std::string& error);

}  // namespace platform
