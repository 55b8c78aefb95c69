#include "platform/AdTypes.h"

namespace platform {

const char* toString(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace platform
