#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/ContentError.h"
#include "game/services/CrossPromotionData.h"

// Any remote text must either parse or be refused with a ContentError, and a parsed package must
// always give a store link that keeps the fixed prefix and only unreserved or escaped characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const game::CrossPomotoinData parsed = game::parseCrossPomotoinData(text);
    const std::string_view prefix = game::kStoreDetailsPrefix;
    for (const auto* list : {&parsed.iconAdsdata, &parsed.InterstatialAdsdata})
      for (const game::CPData& record : *list) {
        const std::string link = game::CPTexture{nullptr, record.package, record.id}.getLink();
        if (link.compare(0, prefix.size(), prefix) != 0) __builtin_trap();
        for (size_t i = prefix.size(); i < link.size(); ++i) {
          const char c = link[i];
          const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                          c == '%';
          if (!ok) __builtin_trap();
        }
      }
  } catch (const engine::ContentError&) {
  }
  return 0;
}
