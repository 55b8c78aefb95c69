/*
 * Loads interface pictures by sprite name and pairs each with its nine-slice borders. The
 * constructor reads all borders once, before any picture is asked for. After that, find() loads a
 * PNG, turns it bottom row first, copies its borders in and keeps the result, failures included.
 * dropPixels() may empty a kept picture's pixels later without making find() read the file again.
 */
#include "engine/render/SpriteFolder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/ui/SpriteFiles.h"

namespace engine {
namespace {

using nlohmann::json;

// No picture is larger than this a side, so no border or density is either.
constexpr double kMaxSlice = 4096;

// One sprite's borders; false when they are not numbers from 0 to kMaxSlice.
bool readSlice(const json& recipe, float& left, float& top, float& right, float& bottom,
               float& density) {
  const auto side = [](const json& v, float& out) {
    // Read as a double: a number beyond a float's range must be refused, not converted.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Written as a negated range test so that a NaN is refused too.
    if (!(d >= 0 && d <= kMaxSlice)) return false;
    out = static_cast<float>(d);
    return true;
  };
  // Zero is refused because drawing divides by the density; testing the float also catches a tiny
  // double that rounded to zero.
  if (recipe.contains("density") && (!side(recipe["density"], density) || density <= 0))
    return false;
  // Without a slice the borders keep the caller's zeros, so the picture stretches whole.
  if (!recipe.contains("slice")) return true;
  const json& s = recipe["slice"];
  if (s.is_number()) {
    if (!side(s, left)) return false;
    top = right = bottom = left;
    return true;
  }
  return s.is_array() && s.size() == 4 && side(s[0], left) && side(s[1], top) &&
         side(s[2], right) && side(s[3], bottom);
}

// Row y lands in row height - 1 - y: with three rows, row 0 goes to row 2 and row 1 stays.
Bitmap bottomUp(const Bitmap& topDown) {
  Bitmap out(topDown.width, topDown.height);
  const size_t stride = static_cast<size_t>(topDown.width) * 4;
  for (int y = 0; y < topDown.height; ++y)
    std::copy_n(topDown.pixel(0, y), stride, out.pixel(0, topDown.height - 1 - y));
  return out;
}

}  // namespace

SpriteFolder::SpriteFolder(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), log_(&log) {
  readSlices();
}

void SpriteFolder::readSlices() {
  const std::filesystem::path file = folder_ / "recipes.json";
  json doc;
  try {
    doc = parseJsonText(readFileWhole(file, kTextFileLimit), file.string()).root;
  } catch (const FileReadError& e) {
    // A missing recipes file is normal and passes silently; other read failures are reported.
    if (!e.missing()) log_->warning(std::string(e.what()) + "; no sprite is sliced");
    return;
  } catch (const ContentError& e) {
    log_->warning(std::string(e.what()) + "; no sprite is sliced");
    return;
  }
  if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    log_->warning(file.string() + ": sprites: not an object; no sprite is sliced");
    return;
  }
  for (const auto& [name, recipe] : doc["sprites"].items()) {
    if (!recipe.is_object()) continue;
    Slice s;
    if (!readSlice(recipe, s.left, s.top, s.right, s.bottom, s.density)) {
      log_->warning(file.string() + ": sprites." + name +
                    ": slice or density is not a number from 0 to 4096; no sprite is sliced");
      // Sprites stored before the bad one are dropped as well, so borders apply to all recipes or
      // to none.
      slices_.clear();
      return;
    }
    slices_[name] = s;
  }
}

void SpriteFolder::dropPixels(const std::string& name) {
  if (const auto it = pictures_.find(name); it != pictures_.end() && it->second)
    // A fresh vector, not `= {}`: assigning an empty list keeps the whole allocation.
    std::vector<uint8_t>().swap(it->second->pixels.rgba);
}

const SpritePicture* SpriteFolder::find(const std::string& name) {
  if (const auto it = pictures_.find(name); it != pictures_.end())
    return it->second ? &*it->second : nullptr;
  // The empty slot is made before loading, so a failure leaves it behind and the next call returns
  // null without another warning. Map entries don't move on insertion, so the reference and the
  // returned pointers stay valid.
  std::optional<SpritePicture>& slot = pictures_[name];
  const std::filesystem::path file = spriteFile(folder_, name);
  std::optional<Bitmap> pixels;
  if (spriteNameAllowed(name)) pixels = readPng(file);
  if (!pixels) {
    log_->warning("Interface: no picture for sprite \"" + name + "\" (" + file.string() +
                  "); it draws plain");
    return nullptr;
  }
  SpritePicture picture{bottomUp(*pixels)};
  if (const auto it = slices_.find(name); it != slices_.end()) {
    const Slice& s = it->second;
    picture.left = s.left;
    picture.bottom = s.bottom;
    picture.right = s.right;
    picture.top = s.top;
    picture.density = s.density;
  }
  slot = std::move(picture);
  return &*slot;
}

}  // namespace engine
