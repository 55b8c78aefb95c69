#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Image.h"

namespace platform {

// Downloads an image into a texture. `done` runs on the main thread between frames with the image,
// or with no image and the request's error text.
class ImageDownloader {
 public:
  using Done = std::function<void(std::shared_ptr<const Image>, std::string error)>;
  virtual ~ImageDownloader() = default;
  virtual void download(const std::string& address, Done done) = 0;
};

}  // namespace platform
