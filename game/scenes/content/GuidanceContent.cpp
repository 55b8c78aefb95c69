/*
 * Reads the look of the route line and of the destination marker from one JSON file into a
 * GuidanceContent. loadGuidance takes the routeLine node first and the indicator node second, and
 * finishes each node once its last field has been read, the root last of all.
 */
#include "game/scenes/content/GuidanceContent.h"

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"

namespace game {

using engine::ContentNode;

GuidanceContent loadGuidance(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  GuidanceContent g;
  const ContentNode line = root.child("routeLine");
  g.lineWidth = line.number("width", 0.1f, 20);
  g.cornerRadius = line.number("cornerRadius", 0, 50);
  g.textureLength = line.number("textureLength", 0.1f, 50);
  g.texture = readName(line, "texture");
  g.shownOffset = line.text("shownOffset");
  // Other names are refused here, at load, and the error is raised on the field itself so that it
  // points at 'shownOffset'.
  if (g.shownOffset != "_BaseMap" && g.shownOffset != "_MainTex")
    line.field("shownOffset").fail("should be \"_BaseMap\" or \"_MainTex\"");
  g.offsetSpeed = line.number("offsetSpeed", -20, 20);
  line.finish();
  const ContentNode marker = root.child("indicator");
  g.markerSprite = readSprite(marker, "sprite", true, g.sprites);
  g.markerSize = readVec2(marker, "size", 4, 400);
  g.labelFontSize = marker.integer("labelFontSize", 6, 96);
  g.labelColor = marker.color("labelColor");
  g.labelOffset = readVec2(marker, "labelOffset", -400, 400);
  g.markerOffset = readVec3(marker, "offset", -50, 50);
  g.destinationPointRadius = marker.integer("destinationPointRadius", 0, 1000);
  marker.finish();
  root.finish();
  return g;
}

}  // namespace game
