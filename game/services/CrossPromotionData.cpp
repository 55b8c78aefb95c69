#include "game/services/CrossPromotionData.h"

#include "platform/JsonReader.h"

namespace game {

namespace {

constexpr const char* kSource = "SDK_CP_Data";

std::string optionalText(const platform::JsonReader& record, const char* key) {
  if (!record.has(key) || record.value().at(key).is_null()) return {};
  return record.member(key).asString();
}

std::vector<CPData> readList(const platform::JsonReader& root, const char* key) {
  std::vector<CPData> out;
  if (!root.has(key) || root.value().at(key).is_null()) return out;
  const platform::JsonReader list = root.member(key);
  list.expectArray();
  for (size_t i = 0; i < list.value().size(); ++i) {
    const platform::JsonReader record = list.element(i);
    record.expectObject();
    out.push_back({optionalText(record, "package"), optionalText(record, "ImageLink"),
                   optionalText(record, "id")});
  }
  return out;
}

}  // namespace

CrossPomotoinData parseCrossPomotoinData(std::string_view text) {
  const nlohmann::json doc = platform::JsonReader::parse(text, kSource);
  const platform::JsonReader root(doc, kSource);
  root.expectObject();
  return {readList(root, "iconAdsdata"), readList(root, "InterstatialAdsdata")};
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string CPTexture::getLink() const {
  return kStoreDetailsPrefix + percentEncode(appPackage);
}

}  // namespace game
