/*
 * Parses the input as a content tree and reads typed fields from each entry of its level list, so
 * that both the parser and the field readers meet arbitrary data.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/ContentNode.h"

// Any bytes either load and read cleanly or give a ContentError; nothing else may escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto root = engine::ContentNode::parse(text, "fuzz.json");
    if (!root.isObject()) return 0;
    for (const auto& item : root.itemsOrEmpty("levels")) {
      (void)item.text("name", "");
      (void)item.integer("reward", -1000, 1000, 0);
      (void)item.number("time", 0, 1e4f, 0);
      // These two reads pass no fallback value, so each is made only when its key is present.
      if (item.has("spawn")) (void)item.vec3("spawn");
      if (item.has("tint")) (void)item.color("tint");
      item.finish();
    }
    root.finish();
  } catch (const engine::ContentError&) {
  }
  return 0;
}
