/*
 * Turns the cross-promotion JSON into two lists of CPData and builds store links from package ids.
 * Both arrays go through readList(), so they share one record format and the same checks.
 */
#include "game/services/CrossPromotionData.h"

#include "engine/content/ContentNode.h"

namespace game {

namespace {

std::vector<CPData> readList(const engine::ContentNode& root, const char* key) {
  std::vector<CPData> out;
  for (const engine::ContentNode& record : root.itemsOrEmpty(key)) {
    if (!record.isObject()) record.fail("should be an object");
    out.push_back(
        {record.text("package", ""), record.text("ImageLink", ""), record.text("id", "")});
  }
  return out;
}

}  // namespace

CrossPomotoinData parseCrossPomotoinData(std::string_view text) {
  const engine::ContentNode root = engine::ContentNode::parse(text, "SDK_CP_Data");
  if (!root.isObject()) root.fail("should be an object");
  return {readList(root, "iconAdsdata"), readList(root, "InterstatialAdsdata")};
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // Where char is signed, a byte from 0x80 up would be negative and c >> 4 would index before
    // kHex.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      // High half first: a space (0x20) becomes "%20", and '&' (0x26) becomes "%26", so it cannot
      // start another query parameter.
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
