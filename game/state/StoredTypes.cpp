/*
 * Maps a settings key to the type it is stored as by matching it against a table of key patterns.
 * A pattern is either a fixed text or a number between a prefix and a suffix, either of which may
 * be empty. The lookup tries the rows in order, and the two helpers decide whether one row fits.
 */
#include "game/state/StoredTypes.h"

#include <cctype>
#include <string_view>

#include "game/state/Constants.h"
#include "game/state/GameConstants.h"

namespace game {
namespace {

using Type = engine::SettingsStore::Type;

// A key family: `before` + number + `after`, or the fixed text `before` when `numbered` is off.
struct Family {
  // The views own no text, so a row may only name text that outlives the static table.
  std::string_view before;
  std::string_view after;
  bool numbered;
  Type type;
};

// Accepts digits with at most one leading minus. Nothing is converted, so leading zeros and any
// length pass, while "" and "-" do not.
bool isNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  // The cast matters because isdigit is undefined for the negative values a signed char can hold.
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  return true;
}

bool matches(const Family& f, std::string_view key) {
  if (!f.numbered) return key == f.before;
  // Leaves at least one character for the number and keeps prefix and suffix from overlapping; it
  // also stops the length computed below from wrapping around.
  if (key.size() <= f.before.size() + f.after.size()) return false;
  if (!key.starts_with(f.before) || !key.ends_with(f.after)) return false;
  // For "ModeLockStatus7" the middle is "7", which matches; "ModeLockStatusX" leaves "X" and does
  // not.
  return isNumber(key.substr(f.before.size(), key.size() - f.before.size() - f.after.size()));
}

}  // namespace

std::optional<engine::SettingsStore::Type> storedTypeOf(const std::string& key) {
  // The keys whose readers take a value of another type for the default, which would lose the
  // player's progress without a word.
  static const Family kFamilies[] = {
      {GameConstants::totalCoins, "", false, Type::Int},
      {GameConstants::currentMode, "", false, Type::Int},
      {GameConstants::currentLevel, "", false, Type::Int},
      {GameConstants::unlockedLevels, "", true, Type::Int},
      {"ModeLockStatus", "", true, Type::Int},
      {"Current_Bus", "", false, Type::Int},
      {"BusID_", "", true, Type::Int},
      {"TrialBusID_", "", true, Type::Int},
      {"", GameConstants::busHornSelected, true, Type::Int},
      {"LicenseStatus", "", false, Type::Int},
      {"GiftIndex", "", false, Type::Int},
      {"UnlockedModeTemp", "", false, Type::Int},
      {"ConsentAccepted", "", false, Type::Int},
      {Constants::DAILY_BONUS_DONT_SHOW_AGAIN, "", false, Type::Int},
      {Constants::DAILY_BONUS_NUMBER, "", false, Type::Int},
      {Constants::DAILY_BONUS_LAST_TIME, "", false, Type::String},
      {"PlayerName", "", false, Type::String},
      {GameConstants::currentAvatar, "", false, Type::Int},
      {"PurchasedBodyPaintOnce", "", true, Type::Int},
      {"PurchasedDecalPaintOnce", "", true, Type::Int},
      {"MusicVolume", "", false, Type::Float},
      {"EffectsVolume", "", false, Type::Float},
      {"VoiceVolume", "", false, Type::Float},
      {"Fullscreen", "", false, Type::Int},
      {"ScreenWidth", "", false, Type::Int},
      {"ScreenHeight", "", false, Type::Int},
      {"Vsync", "", false, Type::Int},
      {"DrivingKeysShown", "", false, Type::Int},
      {"Body_R", "", true, Type::Float},
      {"Body_G", "", true, Type::Float},
      {"Body_B", "", true, Type::Float},
      {"Body_A", "", true, Type::Float},
      {"Decal_R", "", true, Type::Float},
      {"Decal_G", "", true, Type::Float},
      {"Decal_B", "", true, Type::Float},
      {"Decal_A", "", true, Type::Float},
      {"Tier Acceleration", "", true, Type::Int},
      {"Tier Speed", "", true, Type::Int},
      {"Tier Handling", "", true, Type::Int},
      {"Acceleration", "", true, Type::Float},
      {"Speed", "", true, Type::Float},
      {"Handling", "", true, Type::Float},
      {"", GameConstants::busTextureSelected, true, Type::Int},
      {"", GameConstants::busDecalSelected, true, Type::Int},
  };
  // The first match wins, so where two rows could fit one key, the earlier sets the type.
  for (const Family& f : kFamilies)
    if (matches(f, key)) return f.type;
  return std::nullopt;
}

}  // namespace game
