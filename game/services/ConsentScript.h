#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

// The first screen: asks once whether ads may be personalised and starts the ad network through
// CSUtility accordingly. An acceptance is stored and never asked again; every answer on the
// dialog adds 500 coins.
class ConsentScript : public engine::Component {
 public:
  static constexpr const char* kConsentAccepted = "ConsentAccepted";

  std::string TermConditionsLink;
  std::string PrivacyPolicyLink;
  engine::ObjectHandle consentDailouge;
  bool isConsentShown = false;
  int32_t answerCoins = 500;  // given for either answer
  static bool consentValue;

  void Yes();
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();
  void InitilizedSDKs(bool consent);
  static void SDKInited();

  void start() override;

 private:
  void hideDialog();
  void open(const std::string& address);
};

}  // namespace game
