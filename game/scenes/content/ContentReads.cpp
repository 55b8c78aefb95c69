/*
 * Small readers that add shape and emptiness checks to ContentNode, so the content loaders report
 * such mistakes in the same words. Each either returns a complete value or fails on the node
 * concerned.
 */
#include "game/scenes/content/ContentReads.h"

#include <string>

namespace game {

engine::Vec2 readVec2(const engine::ContentNode& node, std::string_view key, float min, float max) {
  const auto parts = node.items(key);
  // The count is checked before the parts are indexed; a list of 3 numbers fails here instead of
  // losing its last one.
  if (parts.size() != 2) node.fail("'" + std::string(key) + "' should be a list of 2 numbers");
  return {parts[0].asNumber(min, max), parts[1].asNumber(min, max)};
}

engine::Vec3 readVec3(const engine::ContentNode& node, std::string_view key, float min, float max) {
  const auto parts = node.items(key);
  if (parts.size() != 3) node.fail("'" + std::string(key) + "' should be a list of 3 numbers");
  return {parts[0].asNumber(min, max), parts[1].asNumber(min, max), parts[2].asNumber(min, max)};
}

std::vector<std::string> readNames(const engine::ContentNode& node, std::string_view key) {
  std::vector<std::string> out;
  for (const auto& item : node.items(key)) {
    std::string name = item.asText();
    // Fails on the item, not the list, so the error points at the empty entry itself.
    if (name.empty()) item.fail("should not be empty");
    out.push_back(std::move(name));
  }
  return out;
}

std::string readName(const engine::ContentNode& node, std::string_view key) {
  std::string name = node.text(key);
  if (name.empty()) node.fail("'" + std::string(key) + "' should not be empty");
  return name;
}

engine::Visual::Shape readShape(const engine::ContentNode& n) {
  const std::string s = n.text("shape");
  if (s == "box") return engine::Visual::Shape::Box;
  if (s == "cylinder") return engine::Visual::Shape::Cylinder;
  if (s == "sphere") return engine::Visual::Shape::Sphere;
  if (s == "capsule") return engine::Visual::Shape::Capsule;
  // fail() throws, which is why no value is returned after it. The match is exact: "Box" ends up
  // here too.
  n.fail("'shape' should be box, cylinder, sphere or capsule, not '" + s + "'");
}

}  // namespace game
