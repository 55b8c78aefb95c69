#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Log;

// A sprite's picture with its nine-slice borders: the parts along the edges that keep their size
// when the picture is stretched (corners not at all, edges along their length only).
struct SpritePicture {
  Bitmap pixels;  // rows from the bottom, so that v = 0 is the bottom as on screen
  // Picture pixels from each edge; all zero: the picture stretches whole.
  float left = 0, bottom = 0, right = 0, top = 0;
  // Picture pixels to a screen pixel at the interface's own size.
  float density = 1;

  bool sliced() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// The game's interface pictures, `<folder>/<name>.png`, each read when first asked for and kept.
// Borders and densities come from `<folder>/recipes.json` ("slice": N or [left, top, right,
// bottom], "density": N of each sprite's recipe); a broken recipes file is reported and nothing
// is sliced. A sprite without a readable picture is reported once and draws plain.
class SpriteFolder {
 public:
  SpriteFolder(std::filesystem::path folder, Log& log);

  const std::filesystem::path& folder() const { return folder_; }
  const SpritePicture* find(const std::string& name);
  // Frees a found picture's pixels once they are on the GPU; its size and borders stay.
  void dropPixels(const std::string& name);

 private:
  struct Slice {
    float left = 0, top = 0, right = 0, bottom = 0, density = 1;
  };
  void readSlices();

  std::filesystem::path folder_;
  Log* log_;
  std::map<std::string, Slice> slices_;
  std::map<std::string, std::optional<SpritePicture>> pictures_;
};

}  // namespace engine
