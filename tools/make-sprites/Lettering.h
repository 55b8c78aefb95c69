#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/make-sprites/Paint.h"

struct stbtt_fontinfo;

namespace sprites {

// Letters of a TrueType font as a distance field, so text on a picture is painted, stroked and
// softened like any other shape.
class Lettering {
 public:
  // Throws std::runtime_error when the font cannot be read.
  explicit Lettering(const std::filesystem::path& font);
  ~Lettering();
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;

  struct Laid {
    Distance distance;
    Box box;
  };
  // One line of `text` (ASCII) set on an em of `height` pixels, centred on `centre` with its
  // capital letters in the middle.
  Laid lay(const std::string& text, Point centre, float height) const;

 private:
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace sprites
