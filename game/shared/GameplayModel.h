#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/map/Minimap.h"
#include "engine/map/MinimapRoute.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/shared/ObjectTemplate.h"

namespace engine {
struct Font;
class Pedal;
}  // namespace engine

namespace game {

class Parking;

// The references and report values of the gameplay screen: HUD, panels, bus, weather, sounds.
// Scene data fills every reference; the run-time fields are marked.
class GameplayModel : public engine::Component {
 public:
  // ---- Mode and level (read at start).
  int32_t currentMode = 0;
  int32_t currentLevel = 0;

  // ---- Scene content.
  // Index = mode number; in modes 0, 1, 3 and 4 each one's children are its levels.
  std::vector<engine::ObjectHandle> modes;
  std::vector<engine::ObjectHandle> buses;  // index = bus index
  engine::ObjectHandle bus;                 // run-time: the bus being driven
  engine::ObjectHandle busCanvas;           // the driving HUD
  engine::ObjectHandle busCamera;
  engine::ObjectHandle arrow;  // the on-road guidance arrow

  // ---- Start-up HUD.
  engine::Handle<engine::Text> levelName;
  std::vector<engine::Handle<engine::Text>> playerNameTexts;
  int32_t numberOfPassengers = 0;
  engine::Handle<engine::Text> numberOfPassengerTxt;
  engine::ObjectHandle objective;  // the objective panel
  engine::Handle<engine::Text> objectiveText;
  engine::ObjectHandle objectiveOkButton;
  engine::Handle<engine::Image> destinationImage;
  engine::ObjectHandle loading;  // the loading panel
  engine::ObjectHandle racePosition;
  engine::Handle<engine::Text> racePositionText;
  engine::Handle<engine::Text> raceCountdown;
  engine::ObjectHandle detachTrailerButton;

  // ---- Driving HUD.
  engine::Handle<engine::Text> cashText;  // the balance
  engine::Handle<engine::Pedal> Break;    // brake button
  engine::Handle<engine::Pedal> Gas;      // gas button (a Button on the same object locks it)
  engine::ObjectHandle CruiseOn;
  engine::ObjectHandle CruiseOff;
  engine::Handle<engine::Text> failTxt;  // reason shown on the fail panel

  // ---- Panels of the end.
  engine::ObjectHandle pause;
  engine::ObjectHandle fail;
  engine::ObjectHandle win;
  engine::ObjectHandle gift;
  engine::ObjectHandle complete;
  engine::Handle<engine::Image> completeTextTitle;
  std::shared_ptr<engine::Sprite> levelCompleteSprite;
  engine::ObjectHandle modeUnlockPopup;
  engine::Handle<engine::Text> modeUnlockText;
  engine::ObjectHandle doubleCoinsButton;
  engine::ObjectHandle nextButton;
  engine::ObjectHandle restartButton;
  engine::ObjectHandle homeButton;
  engine::ObjectHandle failedRewardedAD;  // "no advertisement could be shown"
  engine::Handle<engine::AnimationController> giftBox;
  bool rewardedVideoWatched = false;  // run-time

  // ---- Report (run-time values, configured labels and rates).
  int32_t seatBeltFineCoins = 100;  // per fine; the fines count down seatBeltViolation
  int32_t fuelUnitCoins = 10;       // per unit of fuel used of a full tank
  int32_t hitCoins = 20;            // per hit
  int32_t secondsPerTimeCoin = 4;   // seconds left on the clock for one coin
  int32_t speedStarCoins = 50;      // per speed star
  int32_t cashEarned = 0;
  int32_t totalExpense = 0;
  int32_t hitCount = 0;
  int32_t speedStarCount = 0;
  int32_t timeReward = 0;
  int32_t totalCashEarned = 0;
  engine::Handle<engine::Text> cashEarnedText;
  engine::Handle<engine::Text> totalExpenseText;
  engine::Handle<engine::Text> hitCountHeaderText;
  engine::Handle<engine::Text> hitCountText;
  engine::Handle<engine::Text> speedStarCountText;
  engine::Handle<engine::Text> timeRewardText;
  engine::Handle<engine::Text> totalCashEarnedText;
  engine::Handle<engine::Text> coinsToDbl;

  // ---- Fines and tolls.
  engine::ObjectHandle Challan;  // the fine panel
  int32_t challanAmount = 0;
  engine::ObjectHandle Toll;  // the toll panel
  int32_t tollAmount = 0;
  engine::Handle<engine::Button> PayTollBtn;
  engine::Handle<engine::Text> tollHeaderText;
  engine::Handle<engine::Text> tollText;
  engine::Handle<engine::Text> tollAmountText;
  engine::ObjectHandle checkpost;  // run-time: the toll booth that opened the panel
  engine::Handle<engine::Text> tollCurrentCoins;

  // ---- License.
  engine::ObjectHandle licenseExpired;        // panel
  std::vector<engine::ObjectHandle> license;  // pictures; index = grade - 1
  engine::ObjectHandle licenseReward;         // panel
  int32_t licenseRewardCoins = 2000;
  int32_t doubleLicenseRewardCoins = 4000;  // after a rewarded advertisement

  // ---- Sound.
  engine::ObjectHandle allSounds;          // the level's ambient sounds
  engine::ObjectHandle fuelBusVoiceovers;  // children carry voice-over sources
  engine::ObjectHandle randomVoiceovers;   // children carry voice-over sources
  float randomVoiceoverDelay = 0;          // seconds
  float randomVoiceoverTimer = 0;          // run-time, seconds

  // ---- Map and route.
  engine::Handle<engine::Minimap> minimap;
  engine::Handle<engine::MinimapRoute> map;  // run-time: the route in use
  // 0: the route set of modes 4 and 5, 1: that of the others.
  std::vector<engine::ObjectHandle> modeMapRoutes;
  engine::ObjectHandle Path;  // the drawn route line
  float PathHeightOffset = 1.25f;
  std::vector<engine::Color> arrowColors;
  int32_t arrowColorIndex = 0;  // run-time
  std::shared_ptr<engine::Material> arrowMat;
  engine::Handle<engine::Image> parkingFiller;

  // ---- Weather: child 0 of each object is the wind effect, child 1 the rain effect.
  std::vector<engine::ObjectHandle> weather;
  float weatherDelay = 0;      // seconds dry
  float weatherStayDelay = 0;  // seconds into the cycle when the weather ends
  float weatherTimer = 0;      // run-time

  // ---- Passengers.
  std::vector<ObjectTemplate> tourists;
  std::vector<ObjectTemplate> prisnors;
  std::vector<ObjectTemplate> kids;
  engine::Handle<engine::Image> fadeImage;  // full-screen cover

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

  // ---- State.
  bool levelCompleted = false;  // run-time: the level has ended, won or lost
};

}  // namespace game
