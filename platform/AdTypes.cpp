/*
 * One table serves both directions of the position conversion, so each name in it parses back to
 * its own position.
 */
#include "platform/AdTypes.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// A new position needs a row here and a larger array size.
constexpr std::array<std::pair<AdPosition, const char*>, 7> kPositionNames{{
    {AdPosition::Top, "top"},
    {AdPosition::Bottom, "bottom"},
    {AdPosition::TopLeft, "top-left"},
    {AdPosition::TopRight, "top-right"},
    {AdPosition::BottomLeft, "bottom-left"},
    {AdPosition::BottomRight, "bottom-right"},
    {AdPosition::Center, "center"},
}};

}  // namespace

const char* toString(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

const char* toString(AdPosition position) {
  for (const auto& [p, name] : kPositionNames)
    if (p == position) return name;
  return "?";
}

// The match is exact and case-sensitive: "Top" gives none.
std::optional<AdPosition> adPositionFromString(std::string_view name) {
  for (const auto& [p, text] : kPositionNames)
    if (name == text) return p;
  return std::nullopt;
}

}  // namespace platform
