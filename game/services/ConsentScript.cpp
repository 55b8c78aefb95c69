/*
 * Decides at start whether the consent dialog is needed and passes the answer on to CSUtility. A
 * stored acceptance skips the dialog; otherwise start() shows it, tells CSUtility to hold its
 * start-up, and Yes() or No() later calls InitilizedSDKs(). Only an acceptance is written to the
 * settings, so after a refusal a newly created ConsentScript asks again. SDKInited() is
 * CSUtility's success callback and assigns the remote values.
 */
#include "game/services/ConsentScript.h"

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/store/SettingsStore.h"
#include "game/services/CSUtility.h"
#include "game/state/GameConstants.h"
#include "game/state/Wallet.h"
#include "platform/Platform.h"

namespace game {

bool ConsentScript::consentValue = false;

namespace {
engine::StaticReset resetConsent([] { ConsentScript::consentValue = false; });
}  // namespace

void ConsentScript::start() {
  if (object().childCount() > 0) consentDailouge = object().child(0);
  // A missing entry reads as 0, so a first run counts as not accepted.
  consentValue = engine::settings(engine()).getInt(kConsentAccepted, 0) == 1;
  if (consentValue) {
    InitilizedSDKs(true);
    hideDialog();
  } else if (!isConsentShown) {
    isConsentShown = true;
    if (consentDailouge) consentDailouge->setActive(true);
    if (CSUtility* utility = CSUtility::Instance()) utility->holdStartupForConsent();
  } else {
    InitilizedSDKs(false);
    hideDialog();
  }
}

void ConsentScript::InitilizedSDKs(bool consent) {
  CSUtility* utility = CSUtility::Instance();
  // Without a CSUtility only the ads are skipped: Yes() and No() still close the dialog and add
  // the coins.
  if (utility == nullptr) {
    engine().log().error("ConsentScript: there is no CSUtility to start the ads with.");
    return;
  }
  utility->initCSUtility(consent, platform::AdSize::Banner(), platform::AdPosition::Top, false);
  utility->SDKInitSuccessCallback = &ConsentScript::SDKInited;
}

void ConsentScript::Yes() {
  engine::settings(engine()).setInt(kConsentAccepted, 1);
  consentValue = true;
  InitilizedSDKs(true);
  hideDialog();
  Wallet::add(answerCoins, "consent answer");
}

void ConsentScript::No() {
  InitilizedSDKs(false);
  hideDialog();
  Wallet::add(answerCoins, "consent answer");
}

void ConsentScript::SDKInited() {
  GameConstants::assignRemoteValues();
}

void ConsentScript::openPrivacyPolicy() {
  open(PrivacyPolicyLink);
}
void ConsentScript::openTermPolicy() {
  open(TermConditionsLink);
}

void ConsentScript::open(const std::string& address) {
  if (!platform::urlOpener(engine()).open(address))
    engine().log().warning("ConsentScript: cannot open " + address);
}

void ConsentScript::hideDialog() {
  if (consentDailouge) consentDailouge->setActive(false);
}

}  // namespace game
