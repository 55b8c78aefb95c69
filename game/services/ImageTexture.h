#pragma once

#include <memory>
#include <string>

#include "engine/ui/Texture.h"
#include "platform/Image.h"

namespace game {

// A downloaded or served picture as a readable texture for the interface's images.
std::shared_ptr<engine::Texture> toTexture(const platform::Image& image, const std::string& name);

}  // namespace game
