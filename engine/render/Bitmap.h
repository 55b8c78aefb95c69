#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

// Writes a PNG; false with `error` set when the file cannot be written.
bool writePng(const std::filesystem::path& path, const Bitmap& image, std::string& error);
std::optional<Bitmap> readPng(const std::filesystem::path& path);
// A PNG or JPEG picture from its bytes; empty when they are not one.
std::optional<Bitmap> decodePicture(const std::string& encoded);

}  // namespace engine
