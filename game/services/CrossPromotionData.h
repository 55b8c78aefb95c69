#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Texture.h"

namespace game {

// One promoted app as the cross-promotion data describes it.
struct CPData {
  std::string package;    // the app's store package id
  std::string ImageLink;  // address of its picture
  std::string id;         // short name used in event names
};

struct CrossPomotoinData {
  std::vector<CPData> iconAdsdata;
  std::vector<CPData> InterstatialAdsdata;
};

// Reads the JSON text of "SDK_CP_Data": an object with the arrays "iconAdsdata" and
// "InterstatialAdsdata" of objects with the texts "package", "ImageLink" and "id". A missing
// array is empty, a missing text is empty, other members are ignored. Anything else is
// malformed: throws engine::ContentError naming the place and the problem.
CrossPomotoinData parseCrossPomotoinData(std::string_view text);

// One downloaded promotion.
struct CPTexture {
  std::shared_ptr<engine::Texture> mTexture;
  std::string appPackage;
  std::string id;

  // The store's app-details address: a fixed prefix and the package id, percent-encoded outside
  // the unreserved characters, so the data can only ever name an app on the store's page.
  std::string getLink() const;
};

inline constexpr const char* kStoreDetailsPrefix = "https://apps.store.example/details?id=";

// Percent-encodes every byte outside A-Z, a-z, 0-9, '-', '.', '_' and '~'.
std::string percentEncode(std::string_view text);

}  // namespace game
