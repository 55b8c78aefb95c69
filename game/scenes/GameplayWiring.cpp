/*
 * Connects the HUD to the game in both directions. First the elements are looked up by path and
 * stored, together with prices and limits from the content, in the fields of the gameplay
 * controller and the bus manager, which use them for output. Then the buttons are subscribed, so
 * that a press runs a small handler that calls one of those two components. The lookups happen
 * once, during wiring, and the handlers keep handles instead of searching the HUD again.
 */
#include "game/scenes/GameplayWiring.h"

#include <functional>

#include "engine/anim/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/map/Minimap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/Pedal.h"
#include "game/bus/BusManager.h"
#include "game/level/GameplayController.h"
#include "game/scenes/HudPaths.h"
#include "game/scenes/SettingsPanelWiring.h"
#include "game/scenes/SoundSetup.h"

namespace game {

namespace {

using engine::Image;
using engine::Text;

// Used as a temporary that is gone once run() returns. Button handlers fire long after that, so
// they must capture handles or values and not `this` or a reference to one of its members.
class Wiring {
 public:
  // The engine is reached through the controller's object, so the controller must already be
  // attached to one when the wiring starts.
  Wiring(const HudTree& hud, const GameContent& c, GameplayController& gc, BusManager& bm)
      : hud_(hud), c_(c), gc_(gc), bm_(bm), e_(gc.object().engine()) {}

  void run() {
    controllerFields();
    busManagerFields();
    buttons();
  }

 private:
  engine::SceneObject& at(const char* path) const { return hud_.at(path); }
  template <class T>
  T& get(const char* path) const {
    return hud_.component<T>(path);
  }

  // Binds a button to a handler of the gameplay controller or the bus manager; handlers run
  // only while their component lives.
  void bind(const char* path, std::function<void(GameplayController&)> handler) {
    // The controller is wrapped in a handle because the button may outlive it. The press then
    // finds an empty handle instead of a dangling reference.
    bindTo(path, engine::Handle<GameplayController>(gc_), std::move(handler));
  }
  void bindBus(const char* path, std::function<void(BusManager&)> handler) {
    bindTo(path, engine::Handle<BusManager>(bm_), std::move(handler));
  }
  // The common end of bind and bindBus. Each call adds a subscription and also lists the button in
  // gc_.buttons, including those that drive the bus manager, so that list covers every button
  // bound here. Binding one path twice would run both handlers on a press and list the button
  // twice.
  template <class T>
  void bindTo(const char* path, engine::Handle<T> owner, std::function<void(T&)> handler) {
    auto& button = get<engine::Button>(path);
    // Owner and handler are captured by value, since both parameters are gone by the time of a
    // press. The owner is tested on each press, not once at binding.
    button.onClick.subscribe([owner, handler] {
      if (owner) handler(*owner);
    });
    gc_.buttons.push_back(button);
  }
  // Makes a button that closes a panel. The press first goes through the controller's
  // ButtonClicked, as no other controller method is called that could do so. The panel is held by
  // handle and checked, because it may have been destroyed before the press.
  void hides(const char* path, const char* panel) {
    engine::ObjectHandle target = at(panel);
    bind(path, [target](GameplayController& gc) {
      gc.ButtonClicked();
      if (target) target->setActive(false);
    });
  }

  // Fills the controller's fields. Amounts are copied from the content, so changing the content
  // afterwards does not reach a scene already wired.
  void controllerFields() {
    const GameplayContent& g = c_.gameplay;
    auto& resources = e_.service<engine::Resources>();
    gc_.busCanvas = at(hud::kDrivingHud);
    gc_.levelName = get<Text>(hud::kLevelName);
    gc_.playerNameTexts = {get<Text>(hud::kCompletePlayerName)};
    gc_.numberOfPassengerTxt = get<Text>(hud::kPassengerCount);
    gc_.objective = at(hud::kObjective);
    gc_.objectiveText = get<Text>(hud::kObjectiveText);
    gc_.objectiveOkButton = at(hud::kObjectiveOk);
    gc_.destinationImage = get<Image>(hud::kDestinationImage);
    gc_.loading = at(hud::kLoading);
    gc_.racePosition = at(hud::kRacePosition);
    gc_.racePositionText = get<Text>(hud::kRacePositionText);
    gc_.raceCountdown = get<Text>(hud::kRaceCountdown);
    gc_.detachTrailerButton = at(hud::kDetachTrailerButton);
    gc_.deliveryCompleteDialogue = at(hud::kDeliveryComplete);
    gc_.deliveryCompleteCoinsText = get<Text>(hud::kDeliveryCoins);
    gc_.cashText = get<Text>(hud::kCashText);
    // These two are read back by the scene builder, which gives them to each bus. They must be set
    // before the buses are built.
    gc_.Break = get<engine::Pedal>(hud::kBrakePedal);
    gc_.Gas = get<engine::Pedal>(hud::kGasPedal);
    gc_.CruiseOn = at(hud::kCruiseOn);
    gc_.CruiseOff = at(hud::kCruiseOff);
    gc_.failTxt = get<Text>(hud::kFailReason);
    gc_.pause = at(hud::kPause);
    gc_.fail = at(hud::kFail);
    gc_.win = at(hud::kWin);
    gc_.gift = at(hud::kGift);
    gc_.complete = at(hud::kComplete);
    gc_.completeTextTitle = get<Image>(hud::kCompleteTitle);
    // Reuses a registered sprite and adds it by name only if the lookup comes back empty, so the
    // field is filled in both cases.
    gc_.levelCompleteSprite = resources.sprite(g.levelCompleteSprite);
    if (!gc_.levelCompleteSprite)
      gc_.levelCompleteSprite = resources.addSprite(g.levelCompleteSprite);
    gc_.modeUnlockPopup = at(hud::kModeUnlock);
    gc_.modeUnlockText = get<Text>(hud::kModeUnlockText);
    gc_.doubleCoinsButton = at(hud::kDoubleCoins);
    gc_.nextButton = at(hud::kNext);
    gc_.restartButton = at(hud::kCompleteRestart);
    gc_.homeButton = at(hud::kCompleteHome);
    gc_.failedRewardedAD = at(hud::kFailedRewardedAd);
    // The gift box has two animation states. It rests in Closed, the default, and the trigger
    // "open" moves it to Open. No transition back is added here. The trigger's name must match the
    // one fired by the code that opens the gift.
    auto& giftBox = at(hud::kGiftBox).addComponent<engine::AnimationController>();
    giftBox.addState("Closed");
    giftBox.addState("Open");
    giftBox.setDefaultState("Closed");
    giftBox.onTrigger("open", "Open");
    gc_.giftBox = giftBox;
    gc_.cashEarnedText = get<Text>(hud::kReportCash);
    gc_.totalExpenseText = get<Text>(hud::kReportExpense);
    gc_.hitCountHeaderText = get<Text>(hud::kReportHitsHeader);
    gc_.hitCountText = get<Text>(hud::kReportHits);
    gc_.speedStarCountText = get<Text>(hud::kReportStars);
    gc_.timeRewardText = get<Text>(hud::kReportTime);
    gc_.totalCashEarnedText = get<Text>(hud::kReportTotal);
    gc_.coinsToDbl = get<Text>(hud::kCoinsToDouble);
    gc_.seatBeltViolationText = get<Text>(hud::kReportSeatBelt);
    gc_.seatBeltFineCoins = g.seatBeltFineCoins;
    gc_.fuelUnitCoins = g.fuelUnitCoins;
    gc_.hitCoins = g.hitCoins;
    gc_.secondsPerTimeCoin = g.secondsPerTimeCoin;
    gc_.speedStarCoins = g.speedStarCoins;
    gc_.Challan = at(hud::kChallan);
    gc_.challanAmount = g.challanAmount;
    gc_.Toll = at(hud::kToll);
    gc_.tollAmount = g.tollAmount;
    gc_.PayTollBtn = get<engine::Button>(hud::kTollPay);
    gc_.tollHeaderText = get<Text>(hud::kTollHeader);
    gc_.tollText = get<Text>(hud::kTollText);
    gc_.tollAmountText = get<Text>(hud::kTollAmount);
    gc_.tollCurrentCoins = get<Text>(hud::kTollCurrentCoins);
    gc_.licenseExpired = at(hud::kLicenseExpired);
    // The same three objects are bound as buttons to HideLicense in buttons(), so each needs a
    // Button component as well as being something to show. Their order here gives the index of
    // each in the list.
    gc_.license = {at(hud::kLicense1), at(hud::kLicense2), at(hud::kLicense3)};
    gc_.licenseReward = at(hud::kLicenseReward);
    gc_.licenseRewardCoins = g.licenseReward;
    gc_.doubleLicenseRewardCoins = g.doubleLicenseReward;
    // The minimap component is created here on a plain HUD object, unlike the texts and images
    // around it, which must already exist.
    gc_.minimap = at(hud::kMinimap).addComponent<engine::Minimap>();
    gc_.minimap->viewRadius = g.minimapViewRadius;
    // The bus manager's parkFiller is set to this same image, so both components write to one fill
    // and the last write is what shows.
    gc_.parkingFiller = get<Image>(hud::kParkingFiller);
    gc_.fadeImage = get<Image>(hud::kFade);
    gc_.refreshmentPopUp = at(hud::kRefreshment);
    gc_.refreshmentdelay = g.refreshmentDelay;
    gc_.refreshmentDriveBtn = get<engine::Button>(hud::kRefreshmentDrive);
    gc_.passengerCoinParent = at(hud::kCoinEffects);
    gc_.parkingIcon = g.parkingIcon;
    gc_.openDoorsBtn = at(hud::kOpenDoors);
    gc_.skipBtn = at(hud::kSkip);
    gc_.voiceOverText = get<Text>(hud::kVoiceOver);
    gc_.scaredFont = font(g.scaredFont);
    gc_.happyFont = font(g.happyFont);
    gc_.positivePopup = at(hud::kPositivePopup);
    gc_.positivePopupText = get<Text>(hud::kPositivePopupText);
    gc_.negativePopup = at(hud::kNegativePopup);
    gc_.speedIcon = at(hud::kSpeedIcon);
    gc_.seatBeltIcon = at(hud::kSeatBeltIcon);
    gc_.violationName = get<Text>(hud::kViolationName);
    gc_.coinsDeducted = get<Text>(hud::kCoinsDeducted);
    gc_.fuelPopUp = at(hud::kRefuel);
    gc_.fuelPrice = g.fuelPrice;
    gc_.fuelBought = g.fuelBought;
    // Not the dashboard's gauge: that one is kFuelTankFill, held by the bus manager. This image is
    // also handed to the levels as part of their HUD.
    gc_.fuelFiller = get<Image>(hud::kFuelFiller);
    gc_.payPopUp = at(hud::kStationPay);
    gc_.payBtn = get<engine::Button>(hud::kStationPayButton);
    gc_.stationWatchVideoBtn = get<engine::Button>(hud::kStationVideo);
    gc_.stationcloseBtn = get<engine::Button>(hud::kStationClose);
    gc_.descriptionTxt = get<Text>(hud::kStationDescription);
    gc_.priceTxt = get<Text>(hud::kStationPrice);
    gc_.stationFiller = get<Image>(hud::kStationFillerFill);
    gc_.stationFillerGO = at(hud::kStationFiller);
    gc_.washSprite = sprite(g.washSprite);
    gc_.repairSprite = sprite(g.repairSprite);
  }

  // Returns the registered font, or registers one under this name when there is none. Repeated
  // calls with one name therefore share a font.
  std::shared_ptr<engine::Font> font(const std::string& name) {
    auto& r = e_.service<engine::Resources>();
    return r.font(name) ? r.font(name) : r.addFont(name);
  }
  // The same lookup-or-add for sprites, used for the wash and repair pictures.
  std::shared_ptr<engine::Sprite> sprite(const std::string& name) {
    auto& r = e_.service<engine::Resources>();
    return r.sprite(name) ? r.sprite(name) : r.addSprite(name);
  }

  // Fills the bus manager's fields in the same way. The speed and fuel gauges set here are copied
  // into each bus's dashboard afterwards, so a gauge left out here would be missing on all the
  // buses.
  void busManagerFields() {
    const GameplayContent& g = c_.gameplay;
    const AudioContent& a = c_.audio;
    bm_.seatBeltSound = clip(e_, a.bus.at("seatBelt"));
    bm_.trailerAttachSound = clip(e_, a.bus.at("trailerAttach"));
    bm_.engineMaxHealth = g.engineMaxHealth;
    // The engine starts at full health: current and maximum come from the same value, so with a
    // maximum of 100 the health starts at 100.
    bm_.engineCurrentHealth = g.engineMaxHealth;
    bm_.engineHealthFiller = get<Image>(hud::kEngineHealthFill);
    // Each bus controller gets this same panel as its damagePopUp, so hiding or showing it from
    // either side affects both.
    bm_.lowHealthPopUp = at(hud::kLowHealth);
    bm_.lowHealthText = get<Text>(hud::kLowHealthText);
    bm_.repairCoinTxt = get<Text>(hud::kLowHealthPrice);
    bm_.repairCoinAmount = g.repairCoinAmount;
    bm_.damagePerHit = g.damagePerHit;
    bm_.radioClips = clips(e_, a.radio);
    bm_.soundNameText = get<Text>(hud::kStationName);
    bm_.cruiseScreen = at(hud::kCruiseScreen);
    bm_.cruiseText = get<Text>(hud::kCruiseSpeed);
    bm_.cruiseMaxSpeed = g.cruiseMaxSpeed;
    bm_.cruise = at(hud::kCruise);
    bm_.seatBelt = at(hud::kSeatBelt);
    bm_.seatBeltButton = get<engine::Button>(hud::kSeatBeltButton);
    bm_.startButton = at(hud::kStartEngine);
    bm_.changeControlsButton = at(hud::kChangeControls);
    bm_.speedSprites = {at(hud::kSpeedometer)};
    bm_.speedText = get<Text>(hud::kSpeedText);
    bm_.speedFiller = get<Image>(hud::kSpeedFill);
    bm_.fuelTankFiller = get<Image>(hud::kFuelTankFill);
    bm_.parkFiller = get<Image>(hud::kParkingFiller);
  }

  // The driving keys, always in the pause panel and once over the first level played.
  void drivingKeys() {
    // Both paths must lead to objects that carry a Text, because the component is added to the
    // very object whose text it is given.
    for (const char* path : {hud::kPauseDrivingKeys, hud::kKeysHintText}) {
      auto& keys = at(path).addComponent<DrivingKeysText>();
      keys.config = c_.controls;
      keys.text = get<Text>(path);
    }
    // Placed on the parent of the pause panel, so it does not depend on that panel being shown.
    // The pause panel must therefore have a parent.
    auto& hint = at(hud::kPause).parent()->addComponent<FirstPlayHint>();
    hint.hint = at(hud::kKeysHint);
    hint.seconds = c_.controls.hintSeconds;
    nameGlyphs(e_, c_.controls);
  }

  // Binds the buttons, one handler each. The lambdas capture nothing and work on the component
  // passed in at the press, so they see its state at that moment and not at wiring time.
  void buttons() {
    bind(hud::kObjectiveOk, [](GameplayController& gc) { gc.OkButtonPressed(); });
    bind(hud::kPauseButton, [](GameplayController& gc) { gc.Pause(); });
    bind(hud::kResume, [](GameplayController& gc) { gc.Resume(); });
    wireSettingsPanel(at(hud::kSettings), at(hud::kPauseSettings), at(hud::kSettingsBack),
                      c_.controls);
    drivingKeys();
    // The pause, fail and complete panels have their own restart buttons but share one handler, so
    // a change to Restart applies to all three. The home buttons below work alike.
    for (const char* path : {hud::kPauseRestart, hud::kFailRestart, hud::kCompleteRestart})
      bind(path, [](GameplayController& gc) { gc.Restart(); });
    for (const char* path : {hud::kPauseHome, hud::kFailHome, hud::kCompleteHome})
      bind(path, [](GameplayController& gc) { gc.Home(); });
    bind(hud::kNext, [](GameplayController& gc) { gc.Next(); });
    bind(hud::kRefuelPay, [](GameplayController& gc) { gc.Refuel(); });
    bind(hud::kRefuelVideo, [](GameplayController& gc) { gc.WatchVideoFuel(); });
    bind(hud::kRefuelClose, [](GameplayController& gc) { gc.CloseRefuelPopup(); });
    bind(hud::kGiftBox, [](GameplayController& gc) { gc.OpenGift(); });
    // Both answers to the offer end in one method: true from the doubling button, false from the
    // refusal. The refusal must be bound too, so that the controller learns of it.
    bind(hud::kDoubleCoins, [](GameplayController& gc) { gc.WatchVideoToDoubleCash(true); });
    bind(hud::kNoThanks, [](GameplayController& gc) { gc.WatchVideoToDoubleCash(false); });
    bind(hud::kModeUnlockPlay, [](GameplayController& gc) { gc.PlayUnlockedMode(); });
    bind(hud::kModeUnlockOk, [](GameplayController& gc) { gc.UnlockPopupOK(); });
    bind(hud::kContinue, [](GameplayController& gc) { gc.Continue(); });
    bind(hud::kOpenDoors, [](GameplayController& gc) { gc.OpenDoors(); });
    // The skip button goes through the help offers (HelpOffersWiring.cpp).
    bind(hud::kRefreshmentDrive, [](GameplayController& gc) { gc.StartDriveAfterRefreshment(); });
    hides(hud::kFailedRewardedAdOk, hud::kFailedRewardedAd);
    bindBus(hud::kStartEngine, [](BusManager& bm) { bm.StartEngine(); });
    // The paths name the state and not the action: the button at kCruiseOff starts cruise, and the
    // one at kCruiseOn goes to CruiseButtonClicked. Pairing them by name alone would swap the two.
    bindBus(hud::kCruiseOff, [](BusManager& bm) { bm.StartCruise(); });
    bindBus(hud::kCruiseOn, [](BusManager& bm) { bm.CruiseButtonClicked(); });
    bindBus(hud::kCruiseIncrease, [](BusManager& bm) { bm.IncreaseSpeed(); });
    bindBus(hud::kCruiseDecrease, [](BusManager& bm) { bm.DecreaseSpeed(); });
    bindBus(hud::kSeatBeltButton, [](BusManager& bm) { bm.SeatBeltToggle(); });
    bindBus(hud::kHornButton, [](BusManager& bm) { bm.Horn(); });
    // The flag gives the direction: false for the previous station, true for the next.
    bindBus(hud::kPreviousStation, [](BusManager& bm) { bm.ChangeRadioSound(false); });
    bindBus(hud::kNextStation, [](BusManager& bm) { bm.ChangeRadioSound(true); });
    // One button toggles the scheme: its first face shows while the touch buttons are in use.
    bindBus(hud::kChangeControls, [](BusManager& bm) {
      // The state is read from the button's own first child, so no separate flag can drift from
      // what is shown. The child count is checked before child(0) is touched. With the first face
      // active the call passes 0, otherwise 1, and a missing button or one without children also
      // gives 1.
      const bool touchButtons = bm.changeControlsButton &&
                                bm.changeControlsButton->childCount() > 0 &&
                                bm.changeControlsButton->child(0).activeSelf();
      bm.ChangeControls(touchButtons ? 0 : 1);
    });
    bindBus(hud::kDetachTrailerButton, [](BusManager& bm) { bm.DetachTrailer(); });
    // Closing the delivery dialogue is what completes the delivery, so this is more than hiding a
    // panel and cannot be replaced by hides().
    bindBus(hud::kDeliveryClose, [](BusManager& bm) { bm.CompleteDelivery(); });
    bindBus(hud::kRepairButton, [](BusManager& bm) { bm.OpenRepairEngineDialogue(); });
    bindBus(hud::kRepairPay, [](BusManager& bm) { bm.PayRepair(); });
    bindBus(hud::kRepairVideo, [](BusManager& bm) { bm.RewardedVideoRepairEngine(); });
    bindBus(hud::kRepairClose, [](BusManager& bm) { bm.CloseRepairEnginePanel(); });
    bind(hud::kChallanPay, [](GameplayController& gc) { gc.PayChallan(); });
    bind(hud::kChallanVideo, [](GameplayController& gc) { gc.WatchVideoChallan(); });
    bind(hud::kTollPay, [](GameplayController& gc) { gc.PayToll(); });
    bind(hud::kTollVideo, [](GameplayController& gc) { gc.WatchVideoToll(); });
    bind(hud::kLicenseRenew, [](GameplayController& gc) { gc.RenewLicense(); });
    bind(hud::kLicenseVideo, [](GameplayController& gc) { gc.WatchVideoForRenewingLicense(); });
    bind(hud::kLicenseHome, [](GameplayController& gc) { gc.Home(); });
    // The three pictures act as their own close buttons, and any of them leads to the same
    // HideLicense.
    for (const char* path : {hud::kLicense1, hud::kLicense2, hud::kLicense3})
      bind(path, [](GameplayController& gc) { gc.HideLicense(); });
    bind(hud::kLicenseRewardContinue, [](GameplayController& gc) { gc.LicenseReward(); });
    bind(hud::kLicenseRewardDouble,
         [](GameplayController& gc) { gc.WatchVideoToDoubleLicenseReward(true); });
  }

  const HudTree& hud_;
  const GameContent& c_;
  GameplayController& gc_;
  BusManager& bm_;
  engine::Engine& e_;
};

}  // namespace

// Meant to be called once per controller and manager: a second call would subscribe each handler
// again, so one press would act twice, and would add a second gift box animation and minimap.
void wireHud(const HudTree& hud, const GameContent& content, GameplayController& gc,
             BusManager& bm) {
  Wiring(hud, content, gc, bm).run();
}

}  // namespace game
