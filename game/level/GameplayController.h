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
#include "game/level/GameplayHooks.h"
#include "game/level/GameplayModel.h"
#include "game/passengers/ObjectTemplate.h"
#include "game/presentation/RandomVoiceoverHost.h"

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
class GameplayController : public GameplayModel,
                           public GameplayHooksBridge,
                           public RandomVoiceoverHost {
 public:
  using GameplayModel::objectiveOkButton;

  static engine::Handle<GameplayController> instance;

  // ---- Passengers and stops.
  bool didSkipPassengerONOFF = false;  // run-time: from a skip until the doors close
  engine::ObjectHandle refreshmentPopUp;
  int32_t refreshmentdelay = 0;                        // seconds; never reset within a level run
  engine::Handle<engine::Button> refreshmentDriveBtn;  // its first child is its label (a Text)
  ObjectTemplate passengerCoin;                        // coin effect of a paying passenger
  engine::ObjectHandle passengerCoinParent;            // where the coin effect is created
  engine::ObjectHandle allPickUpPoints;                // run-time: the running level's
  engine::ObjectHandle allDropOffPoints;               // run-time: the running level's
  engine::Handle<Parking> previousParkingSpot;         // run-time
  engine::Handle<Parking> currentParkingSpot;          // run-time: the stop last arrived at
  std::string parkingIcon;                             // minimap sprite of stops
  int32_t parkCounter = 0;  // run-time: free-mode pickups since the last completed pair
  engine::ObjectHandle openDoorsBtn;
  engine::ObjectHandle skipBtn;
  engine::ObjectHandle onBusVoiceovers;   // children carry voice-over sources
  engine::ObjectHandle offBusVoiceovers;  // children carry voice-over sources

  // ---- Voice and rule messages.
  engine::Handle<engine::Text> voiceOverText;
  std::shared_ptr<engine::Font> scaredFont;
  std::shared_ptr<engine::Font> happyFont;
  int32_t seatBeltViolation = 0;  // run-time: lowered by each seat-belt violation
  engine::Handle<engine::Text> seatBeltViolationText;
  engine::ObjectHandle positivePopup;
  engine::Handle<engine::Text> positivePopupText;
  engine::ObjectHandle negativePopup;
  engine::ObjectHandle speedIcon;
  engine::ObjectHandle seatBeltIcon;
  engine::Handle<engine::Text> violationName;
  engine::Handle<engine::Text> coinsDeducted;

  // ---- Fuel.
  engine::ObjectHandle fuelPopUp;  // the refuel panel
  int32_t fuelPrice = 100;         // coins for one refuel from the panel
  float fuelBought = 20;           // units it adds to the tank
  engine::Handle<engine::Image> fuelFiller;
  engine::Handle<engine::AudioSource> lowFuelAlarm;

  // ---- Stations (each object carries its station component).
  engine::ObjectHandle washStation;
  engine::ObjectHandle repairStation;
  engine::ObjectHandle fuelStation;
  engine::ObjectHandle payPopUp;
  engine::Handle<engine::Button> payBtn;
  engine::Handle<engine::Button> stationWatchVideoBtn;
  engine::Handle<engine::Button> stationcloseBtn;
  engine::Handle<engine::Text> descriptionTxt;
  engine::Handle<engine::Text> priceTxt;
  engine::Handle<engine::Image> stationFiller;
  engine::ObjectHandle stationFillerGO;
  std::shared_ptr<engine::Sprite> washSprite;
  std::shared_ptr<engine::Sprite> repairSprite;

  // ---- Sounds and buttons.
  const engine::AudioClip* confettiSound = nullptr;     // a mode unlocked
  std::vector<engine::Handle<engine::Button>> buttons;  // get the click sound

  // ---- Start-up (GameplayStartup.cpp).
  void StartGame();
  void ShowObjective();
  void OkButtonPressed();
  void ButtonClicked();
  void DetachTrailerButtonStatus(bool status);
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
  void Resume();
  void Restart();
  void Home();
  void Next();
  void HideAll();
  void ShowAll();
  void ShowBanner();
  void ShowBigBanner();
  void ShowInterstitial();
  void DOFade(float duration);
  void Muramat();

  // ---- End and report (GameplayEnd.cpp).
  void LevelFail();
  void LevelComplete();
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
  void OpenDoors();
  void SkipPassengerONandOFF();
  void StartDriveAfterRefreshment();
  void CheckAllPassengerAboard();
  void DropComplete();
  // The stop the exchange acts on: the last one arrived at in free drive and city tour, else the
  // current leg's destination.
  Parking* currentStop() const;

  // The bus's parts (null when absent).
  engine::VehicleController* vehicle() const;
  BusController* busController() const;
  // Lets go of every driving input: the HUD's pedals and the vehicle's throttle and brake.
  void releaseDrivingInputs();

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
  void logLevelEvent(const char* passenger, const char* parking, const char* city,
                     const char* freeDrive, const char* cityTour);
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
