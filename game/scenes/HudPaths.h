/*
 * Gathers the widget paths that connect the layout in hud.json to the code. Wiring functions pass
 * these constants to HudTree, which compares the whole string exactly, so renaming or moving a
 * widget in the layout means changing its constant too. HudTree::at accepts any kind of widget,
 * while HudTree::component also demands the right component, and both throw when they fail. The
 * constants are not collected automatically, so a new one also has to be entered in the list that
 * allPaths returns.
 */
#pragma once

#include <string>
#include <vector>

namespace game {

// A forward declaration is enough, since the layout is passed by reference here, and it spares the
// files that need just the paths from including the content types.
struct HudContent;

// The stable names of the gameplay screen's widgets that the scene wires to the game: fields of
// the controllers and button handlers. hud.json lays them out; these paths must all exist in it.
namespace hud {

// A canvas root, recorded under its bare name. Paths that start with "HUD/" lie below it, so
// renaming this canvas in the layout would break them all.
inline constexpr const char* kDrivingHud = "HUD";
// The second canvas root, which holds the dialogs and other panels. Its own name begins the path
// of everything below it.
inline constexpr const char* kPanels = "Panels";

// Driving HUD.
inline constexpr const char* kLevelName = "HUD/Top/LevelName";
// The widgets in between count as well: "Top" and "Cash" must exist in the layout with these
// names, although neither has a constant of its own.
inline constexpr const char* kCashText = "HUD/Top/Cash/Text";
inline constexpr const char* kPassengerCount = "HUD/Top/Passengers/Count";
inline constexpr const char* kPauseButton = "HUD/Top/PauseButton";
inline constexpr const char* kTimerText = "HUD/Timer/Text";
inline constexpr const char* kCoinCounterText = "HUD/CoinCounter/Text";
inline constexpr const char* kSpeedLimitIcon = "HUD/SpeedLimitIcon";
inline constexpr const char* kRacePosition = "HUD/RacePosition";
inline constexpr const char* kRacePositionText = "HUD/RacePosition/Text";
inline constexpr const char* kDestinationImage = "HUD/DestinationImage";
inline constexpr const char* kMinimap = "HUD/Minimap";
// healthPulse puts a scale tween on this object, looping between 1 and the configured
// healthPulseScale. Code that sets the scale of this widget itself would compete with it.
inline constexpr const char* kEngineHealth = "HUD/EngineHealth";
inline constexpr const char* kEngineHealthFill = "HUD/EngineHealth/Fill";
inline constexpr const char* kFuelTankFill = "HUD/FuelTank/Fill";
inline constexpr const char* kFuelIcon = "HUD/FuelTank/FuelIcon";
inline constexpr const char* kLowFuelIcon = "HUD/FuelTank/LowFuelIcon";
inline constexpr const char* kRepairButton = "HUD/RepairButton";
inline constexpr const char* kSpeedometer = "HUD/Speedometer";
// The constant says fill but the widget is called "Needle". The string is what has to match the
// layout.
inline constexpr const char* kSpeedFill = "HUD/Speedometer/Needle";
inline constexpr const char* kSpeedText = "HUD/Speedometer/Speed";
inline constexpr const char* kRadio = "HUD/Radio";
inline constexpr const char* kStationName = "HUD/Radio/StationName";
inline constexpr const char* kPreviousStation = "HUD/Radio/PreviousStation";
inline constexpr const char* kNextStation = "HUD/Radio/NextStation";
// A widget of kind Pedal carries both a Pedal and a Button, so HudTree::component can return
// either one for such a path.
inline constexpr const char* kGasPedal = "HUD/GasPedal";
inline constexpr const char* kBrakePedal = "HUD/BrakePedal";
// cruiseButton adds its toggle component to this object, while the click that drives the toggle
// comes from the CruiseOff child.
inline constexpr const char* kCruise = "HUD/Cruise";
inline constexpr const char* kCruiseOn = "HUD/Cruise/CruiseOn";
// Needs a Button component, because cruiseButton subscribes to its click. A layout that makes it a
// plain image would throw during wiring.
inline constexpr const char* kCruiseOff = "HUD/Cruise/CruiseOff";
// A sibling of the cruise widget and not its child, so hiding "HUD/Cruise" leaves this panel's own
// state alone. It is the object handed to the cruise toggle.
inline constexpr const char* kCruiseScreen = "HUD/CruiseScreen";
inline constexpr const char* kCruiseSpeed = "HUD/CruiseScreen/Speed";
inline constexpr const char* kCruiseIncrease = "HUD/CruiseScreen/Increase";
inline constexpr const char* kCruiseDecrease = "HUD/CruiseScreen/Decrease";
inline constexpr const char* kSeatBeltButton = "HUD/SeatBeltButton";
inline constexpr const char* kHornButton = "HUD/HornButton";
inline constexpr const char* kChangeControls = "HUD/ChangeControls";
inline constexpr const char* kDetachTrailerButton = "HUD/DetachTrailerButton";
inline constexpr const char* kSteerLeft = "HUD/SteerLeft";
inline constexpr const char* kSteerRight = "HUD/SteerRight";
inline constexpr const char* kVoiceOver = "HUD/VoiceOver";
inline constexpr const char* kPositivePopup = "HUD/PositivePopup";
inline constexpr const char* kPositivePopupText = "HUD/PositivePopup/Text";
inline constexpr const char* kNegativePopup = "HUD/NegativePopup";
inline constexpr const char* kSpeedIcon = "HUD/NegativePopup/SpeedIcon";
inline constexpr const char* kSeatBeltIcon = "HUD/NegativePopup/SeatBeltIcon";
inline constexpr const char* kViolationName = "HUD/NegativePopup/ViolationName";
inline constexpr const char* kCoinsDeducted = "HUD/NegativePopup/CoinsDeducted";
inline constexpr const char* kCoinEffects = "HUD/CoinEffects";
// The rewarded help offers' buttons; the first child of each is its alert badge.
inline constexpr const char* kHelpCoins = "HUD/HelpButtons/CoinsButton";
// Looked up twice by placeHelpOffers: as an object for the offer handler's field, and as a Button
// for the click.
inline constexpr const char* kHelpFuel = "HUD/HelpButtons/FuelButton";
inline constexpr const char* kHelpEngine = "HUD/HelpButtons/EngineButton";
inline constexpr const char* kCoinPickup = "HUD/CoinPickup";
inline constexpr const char* kCoinPickupText = "HUD/CoinPickup/Text";
inline constexpr const char* kCheckpointPopup = "HUD/CheckpointPopup";

// Panels.
inline constexpr const char* kObjective = "Panels/Objective";
// Must be a Text widget: placeHudMotion adds the typing animation to this object and hands it the
// Text found on the same path.
inline constexpr const char* kObjectiveText = "Panels/Objective/Text";
inline constexpr const char* kObjectiveOk = "Panels/Objective/OkButton";
inline constexpr const char* kLoading = "Panels/Loading";
inline constexpr const char* kPause = "Panels/Pause";
inline constexpr const char* kResume = "Panels/Pause/ResumeButton";
inline constexpr const char* kPauseRestart = "Panels/Pause/RestartButton";
inline constexpr const char* kPauseHome = "Panels/Pause/HomeButton";
inline constexpr const char* kPauseSettings = "Panels/Pause/SettingsButton";
inline constexpr const char* kSettings = "Panels/Settings";  // its rows: SettingsPanelWiring.h
inline constexpr const char* kSettingsBack = "Panels/Settings/BackButton";
inline constexpr const char* kPauseDrivingKeys = "Panels/Pause/DrivingKeys";
// Lies on the HUD canvas although it is listed among the panels, so it does not depend on the
// state of the "Panels" root.
inline constexpr const char* kKeysHint = "HUD/KeysHint";  // the driving keys on a first play
inline constexpr const char* kKeysHintText = "HUD/KeysHint/Text";
inline constexpr const char* kFail = "Panels/Fail";
inline constexpr const char* kFailReason = "Panels/Fail/Reason";
inline constexpr const char* kFailRestart = "Panels/Fail/RestartButton";
inline constexpr const char* kFailHome = "Panels/Fail/HomeButton";
inline constexpr const char* kWin = "Panels/Win";
inline constexpr const char* kGift = "Panels/Gift";
inline constexpr const char* kGiftBox = "Panels/Gift/GiftBox";
inline constexpr const char* kComplete = "Panels/Complete";
inline constexpr const char* kCompleteTitle = "Panels/Complete/Title";
inline constexpr const char* kCompletePlayerName = "Panels/Complete/PlayerName";
inline constexpr const char* kReportCash = "Panels/Complete/Report/CashEarned";
inline constexpr const char* kReportExpense = "Panels/Complete/Report/TotalExpense";
inline constexpr const char* kReportHitsHeader = "Panels/Complete/Report/HitCountHeader";
inline constexpr const char* kReportHits = "Panels/Complete/Report/HitCount";
inline constexpr const char* kReportSeatBelt = "Panels/Complete/Report/SeatBelt";
inline constexpr const char* kReportTime = "Panels/Complete/Report/TimeReward";
inline constexpr const char* kReportStars = "Panels/Complete/Report/SpeedStars";
inline constexpr const char* kReportTotal = "Panels/Complete/Report/TotalCashEarned";
inline constexpr const char* kDoubleCoins = "Panels/Complete/DoubleCoinsButton";
// A widget inside a button. The builder creates children for any kind of widget, so a button can
// hold labels of its own.
inline constexpr const char* kCoinsToDouble = "Panels/Complete/DoubleCoinsButton/CoinsToDouble";
inline constexpr const char* kNoThanks = "Panels/Complete/NoThanksButton";
inline constexpr const char* kNext = "Panels/Complete/NextButton";
inline constexpr const char* kCompleteRestart = "Panels/Complete/RestartButton";
inline constexpr const char* kCompleteHome = "Panels/Complete/HomeButton";
inline constexpr const char* kContinue = "Panels/Complete/ContinueButton";
inline constexpr const char* kModeUnlock = "Panels/ModeUnlock";
inline constexpr const char* kModeUnlockText = "Panels/ModeUnlock/Text";
inline constexpr const char* kModeUnlockPlay = "Panels/ModeUnlock/PlayButton";
inline constexpr const char* kModeUnlockOk = "Panels/ModeUnlock/OkButton";
// The widget name ends in a capital "AD", unlike the constant. Lookups are case-sensitive, so the
// spelling must stay as it is in the layout.
inline constexpr const char* kFailedRewardedAd = "Panels/FailedRewardedAD";
inline constexpr const char* kFailedRewardedAdOk = "Panels/FailedRewardedAD/OkButton";
inline constexpr const char* kRefuel = "Panels/Refuel";
inline constexpr const char* kRefuelPay = "Panels/Refuel/PayButton";
inline constexpr const char* kRefuelVideo = "Panels/Refuel/WatchVideoButton";
inline constexpr const char* kRefuelClose = "Panels/Refuel/CloseButton";
// placeHudMotion adds the ShowCoins component to this object, so it must exist even if nothing
// else writes to the label.
inline constexpr const char* kRefuelCoins = "Panels/Refuel/Coins";
// Points straight at the fill inside the panel. The parking entry below names its panel instead,
// and the station filler has a constant for both, so check which level a constant means before
// showing or hiding it.
inline constexpr const char* kFuelFiller = "Panels/FuelFiller/Fill";
inline constexpr const char* kParkingFiller = "Panels/ParkingFiller";
inline constexpr const char* kStationFiller = "Panels/StationFiller";
inline constexpr const char* kStationFillerFill = "Panels/StationFiller/Fill";
inline constexpr const char* kStationPay = "Panels/StationPay";
inline constexpr const char* kStationDescription = "Panels/StationPay/Description";
inline constexpr const char* kStationPrice = "Panels/StationPay/Price";
inline constexpr const char* kStationPayButton = "Panels/StationPay/PayButton";
inline constexpr const char* kStationVideo = "Panels/StationPay/WatchVideoButton";
inline constexpr const char* kStationClose = "Panels/StationPay/CloseButton";
inline constexpr const char* kRefreshment = "Panels/Refreshment";
inline constexpr const char* kRefreshmentDrive = "Panels/Refreshment/DriveButton";
inline constexpr const char* kLowHealth = "Panels/LowHealth";
inline constexpr const char* kLowHealthText = "Panels/LowHealth/Text";
inline constexpr const char* kLowHealthPrice = "Panels/LowHealth/Price";
// The repair buttons belong to the LowHealth panel, so their paths follow that panel's name and
// not the word repair.
inline constexpr const char* kRepairPay = "Panels/LowHealth/PayButton";
inline constexpr const char* kRepairVideo = "Panels/LowHealth/WatchVideoButton";
inline constexpr const char* kRepairClose = "Panels/LowHealth/CloseButton";
inline constexpr const char* kChallan = "Panels/Challan";
inline constexpr const char* kChallanPay = "Panels/Challan/PayButton";
inline constexpr const char* kChallanVideo = "Panels/Challan/WatchVideoButton";
inline constexpr const char* kDeliveryComplete = "Panels/DeliveryComplete";
// Two levels below its panel: moving the label out of "CoinBox" in the layout changes this path.
inline constexpr const char* kDeliveryCoins = "Panels/DeliveryComplete/CoinBox/Coins";
inline constexpr const char* kDeliveryClose = "Panels/DeliveryComplete/CloseButton";
inline constexpr const char* kToll = "Panels/Toll";
inline constexpr const char* kTollHeader = "Panels/Toll/Header";
inline constexpr const char* kTollText = "Panels/Toll/Text";
inline constexpr const char* kTollAmount = "Panels/Toll/Amount";
inline constexpr const char* kTollCurrentCoins = "Panels/Toll/CurrentCoins";
inline constexpr const char* kTollPay = "Panels/Toll/PayButton";
inline constexpr const char* kTollVideo = "Panels/Toll/WatchVideoButton";
inline constexpr const char* kLicenseExpired = "Panels/LicenseExpired";
inline constexpr const char* kLicenseRenew = "Panels/LicenseExpired/RenewButton";
inline constexpr const char* kLicenseVideo = "Panels/LicenseExpired/WatchVideoButton";
inline constexpr const char* kLicenseHome = "Panels/LicenseExpired/HomeButton";
inline constexpr const char* kLicenseReward = "Panels/LicenseReward";
inline constexpr const char* kLicenseRewardContinue = "Panels/LicenseReward/ContinueButton";
inline constexpr const char* kLicenseRewardDouble = "Panels/LicenseReward/DoubleRewardButton";
// The three licence widgets sit under "Panels/License", a different parent from LicenseExpired and
// LicenseReward. The shared beginning does no harm, since a lookup never matches part of a path.
inline constexpr const char* kLicense1 = "Panels/License/License1";
inline constexpr const char* kLicense2 = "Panels/License/License2";
inline constexpr const char* kLicense3 = "Panels/License/License3";
inline constexpr const char* kOpenDoors = "Panels/StopButtons/OpenDoorsButton";
// placeHelpOffers binds this button to the skip offer without calling ButtonClicked, unlike the
// three help buttons on the HUD.
inline constexpr const char* kSkip = "Panels/StopButtons/SkipButton";
// Sits directly under the canvas and not in "StopButtons", so hiding that group does not hide it.
inline constexpr const char* kStartEngine = "Panels/StartEngineButton";
inline constexpr const char* kRaceCountdown = "Panels/RaceCountdown";
inline constexpr const char* kSeatBelt = "Panels/SeatBelt";
inline constexpr const char* kFade = "Panels/Fade";
// The dialog's root, fetched as a plain object, so its kind is free. The title, message and
// counter below must be Text widgets, or placeHelpOffers throws.
inline constexpr const char* kHelpOffer = "Panels/HelpOffer";
inline constexpr const char* kHelpOfferTitle = "Panels/HelpOffer/Title";
inline constexpr const char* kHelpOfferMessage = "Panels/HelpOffer/Message";
// Names the Text inside "Counter", not the counter widget around it, because the offer handler
// needs the Text component.
inline constexpr const char* kHelpOfferCounter = "Panels/HelpOffer/Counter/Text";
// Must carry a Button. Its click goes to CancelAward, after ButtonClicked if the controller still
// exists.
inline constexpr const char* kHelpOfferCancel = "Panels/HelpOffer/CancelButton";

// Every path above.
const std::vector<const char*>& allPaths();

}  // namespace hud

// Throws engine::ContentError naming `file` for the first wired path that hud.json lacks.
void checkHudPaths(const HudContent& hud, const std::string& file);

}  // namespace game
