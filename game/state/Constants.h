#pragma once

#include <string>

namespace game {

// The daily bonus keys (their trailing underscores belong to the keys) and accessors.
class Constants {
 public:
  static inline const std::string DAILY_BONUS_DONT_SHOW_AGAIN = "DAILY_BONUS_DONT_SHOW_AGAIN";
  static inline const std::string DAILY_BONUS_NUMBER = "DAILY_BONUS_NUMBER_";
  static inline const std::string DAILY_BONUS_LAST_TIME = "DAILY_BONUS_LAST_TIME_";

  static void SetDailyBonusDontShowAgain(int value);
  static int GetDailyBonusDontShowAgain();
  static void SetDailyBonusNumber(int value);
  static int GetDailyBonusNumber();
  static void SetDailyBonusLastTime(const std::string& value);
  // Empty when absent; callers test the key's presence first.
  static std::string GetDailyBonusLastTime();
};

}  // namespace game
