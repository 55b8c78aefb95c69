#pragma once

#include <filesystem>

namespace engine {
struct RenderSettings;
}  // namespace engine

namespace app {

// Reads the sky, the sun, the ambient light and the fog of the world (content/sky.json) into
// `settings`. Throws engine::ContentError naming the file, the place and the problem.
void loadSkyLook(const std::filesystem::path& file, engine::RenderSettings& settings);

}  // namespace app
