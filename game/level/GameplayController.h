#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/presentation/GameplayHooks.h"
#include "game/presentation/RandomVoiceoverHost.h"
#include "game/shared/LevelRun.h"
#include "game/shared/ObjectTemplate.h"

namespace engine {
class VehicleController;
}

namespace game {

class BusController;
class LevelController;
class Parking;

// Answers the presentation hook about the objective's OK button under a name of its own, since
// the model's field already carries the hook's name.
class GameplayHooksBridge : public GameplayHooks {
 public:
  engine::SceneObject* objectiveOkButton() const final { return objectiveOkButtonObject(); }

 protected:
  virtual engine::SceneObject* objectiveOkButtonObject() const = 0;
};

// Runs one level of one mode on the gameplay screen: start-up, the per-frame loop and the HUD's
// buttons, the passenger stops' buttons, and the end of the level with its report. One per
// gameplay scene, reached through `instance`.
class GameplayController : public LevelRun, public GameplayHooksBridge, public RandomVoiceoverHost {
 public:
  using LevelRun::objectiveOkButton;

  static engine::Handle<GameplayController> instance;

  // ---- Start-up (GameplayStartup.cpp).
  void StartGame();
  void ShowObjective();
  void OkButtonPressed();
  void ButtonClicked();
  void DetachTrailerButtonStatus(bool status) override;
  // The route material's two animations; self-restarting every half second.
  void MoveArrows();
  void ChangeArrows();

  // ---- Loop and HUD (GameplayLoop.cpp).
  static std::string ToMinuteSeconds(float time);
  void CoinsUpdate();
  void Refuel();
  void AddFuelToTank();
  void WatchVideoFuel();
  void CloseRefuelPopup();
  void Pause();
  // The window lost focus while the level is being driven (no panel, report, offer, cut-scene
  // or toll open): opens the pause panel as Pause() does, without its advertisements, so the
  // player comes back to a paused game. Returns whether it paused.
  bool pauseForFocusLoss();
  void Resume();
  void Restart();
  void Home();
  void Next();
  void HideAll();
  void ShowAll() override;
  void ShowBanner();
  void ShowBigBanner();
  void ShowInterstitial();
  void openPausePanel();
  bool beingDriven() const;
  void DOFade(float duration) override;
  void Muramat();

  // ---- End and report (GameplayEnd.cpp).
  void LevelFail() override;
  void LevelComplete() override;
  void Win();
  void OpenGift();
  void Comp();
  void MakeReport();
  void ShowReport();
  void WatchVideoToDoubleCash(bool watch);
  void VideoWatchedToDoubleCash();
  void PlayUnlockedMode();
  void UnlockPopupOK();
  void Continue();
  // Shows the picture of the license grade stored under "LicenseStatus".
  void ShowLicense();

  // ---- Fines, tolls and the license (GameplayFines.cpp).
  void PayToll();
  void WatchVideoToll();
  void VideoWatchedToll();
  void PayChallan();
  void WatchVideoChallan();
  void VideoWatchedChallan();
  // Takes `amt` coins off the balance, one a frame, so the display counts down.
  // Takes one coin a frame; `reason` is a fixed text that outlives the sequence.
  engine::Sequence DeductCoins(int amt, const char* reason);
  void RenewLicense();
  void WatchVideoForRenewingLicense();
  void VideoWatchedChallanForRenewingLicense();
  void HideLicense();
  void LicenseReward();
  void WatchVideoToDoubleLicenseReward(bool watch);
  void DoubleLicenseReward();

  // ---- Passenger stops (GameplayPassengers.cpp).
  void OpenDoors() override;
  void SkipPassengerONandOFF();
  void StartDriveAfterRefreshment();
  void CheckAllPassengerAboard() override;
  void DropComplete() override;
  // The stop the exchange acts on: the last one arrived at in free drive and city tour, else the
  // current leg's destination.
  Parking* currentStop() const override;

  // The bus's parts (null when absent).
  engine::VehicleController* vehicle() const override;
  BusController* busController() const override;
  // Lets go of every driving input: the HUD's pedals and the vehicle's throttle and brake.
  void releaseDrivingInputs() override;

  // ---- Hooks.
  void wake() override;
  void onEnable() override;
  void start() override;
  void step() override;
  void physicsStep() override;

  // RandomVoiceoverHost.
  bool brakesFailed() const override;
  float& voiceoverTimer() override { return randomVoiceoverTimer; }
  float voiceoverDelay() const override { return randomVoiceoverDelay; }
  engine::SceneObject* voiceoverHolder() const override { return randomVoiceovers.get(); }

 protected:
  engine::SceneObject* objectiveOkButtonObject() const override { return objectiveOkButton.get(); }

 private:
  bool won_ = false;  // LevelComplete has run
  engine::Sequence loadingSequence();
  engine::Sequence moveArrowsSequence();
  engine::Sequence changeArrowsSequence();
  engine::Sequence winSequence();
  engine::Sequence giftSequence();
  engine::Sequence reportSequence();
  void levelTimer(LevelController& level);
  void weatherCycle(const LevelController& level);
  void setWeather(const LevelController& level, bool on);
  void scrollArrows();
  // The interstitial and banners that close the report (unless a mode was announced).
  void endOfReportAds();
  // Logs one of the mode's level events (none when empty), with the level number unless the mode
  // roams freely.
  void logLevelEvent(const std::string& event);
  void loadScene(int number);
  // Lets the bus go after a toll or a fine: HUD back, engine on, physics moving it again.
  void releaseBusAfterPayment();
  // Asks for a rewarded video; a failure shows the no-ad panel.
  void rewardedVideo(void (GameplayController::*reward)());
  // Credits the license reward and continues passenger transport after the gate.
  void creditLicenseReward(int32_t coins);

  bool duplicate_ = false;        // another controller held the instance: this one goes
  bool weatherSounding_ = false;  // the cycling weather's window is open
  bool reportShown_ = false;      // Comp ran: the report is credited once
};

}  // namespace game
