#include "platform/AdTypes.h"

namespace platform {

const char* toString(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  return "Top";
}

const char* toString(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace platform
