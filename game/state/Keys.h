#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// Builds a settings-store key by joining texts and the plain decimal text of numbers with
// nothing between them: key("UnlockedLevels", 4) is "UnlockedLevels4", key(0, "BusHornLocked", 2)
// is "0BusHornLocked2".
template <class... Parts>
std::string key(const Parts&... parts) {
  std::string out;
  auto append = [&out](const auto& p) {
    using P = std::decay_t<decltype(p)>;
    if constexpr (std::is_integral_v<P>) {
      out += std::to_string(p);
    } else {
      out += std::string_view(p);
    }
  };
  (append(parts), ...);
  return out;
}

}  // namespace game
