#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/rewards/OfferDialogTexts.h"
#include "game/scenes/content/SpriteNames.h"

namespace game {

struct FigureContent {
  std::string name;
  engine::Color color{};
  float height = 1.7f;
  std::string model;  // the model file (nodes "Body", "LegL", "LegR", "ArmL", "ArmR")
};

// What a weather effect does to the look of the world while it is on.
struct AtmosphereLook {
  float fogDensity = 0;
  float light = 1;
  float rain = 0;
};

struct WeatherRigContent {
  std::string name;
  engine::Vec3 offset{0, 0, 0};  // from the bus camera
  float windDuration = 1;
  float rainDuration = 1;
  AtmosphereLook windLook;
  AtmosphereLook rainLook;
};

// The numbers and names of the gameplay screen that are not a level's, a bus's or the HUD
// layout's: controller settings, stop and passenger models, cameras, minimap, effects.
struct GameplayContent {
  std::string sceneName;
  // Gameplay controller.
  float randomVoiceoverDelay = 0;
  int refreshmentDelay = 0;
  float pathHeightOffset = 1.25f;
  std::vector<engine::Color> arrowColors;
  std::string arrowMaterial;
  std::string parkingIcon;
  std::string levelCompleteSprite;
  std::string washSprite;
  std::string repairSprite;
  std::string scaredFont;
  std::string happyFont;
  int challanAmount = 0;
  int tollAmount = 0;
  int fuelPrice = 100;
  float fuelBought = 20;
  int licenseReward = 2000;
  int doubleLicenseReward = 4000;
  // Report rates.
  int seatBeltFineCoins = 100;
  int fuelUnitCoins = 10;
  int hitCoins = 20;
  int secondsPerTimeCoin = 4;
  int speedStarCoins = 50;
  // Toll booths draw their fee from lowestToll..highestToll among the multiples of tollStep.
  int lowestToll = 100;
  int highestToll = 199;
  int tollStep = 10;
  // Bus manager.
  int engineMaxHealth = 100;
  int repairCoinAmount = 0;
  int damagePerHit = 5;
  float cruiseMaxSpeed = 50;
  float speedometerFullScale = 120;  // km/h at the end of the speedometer's dial
  // The health bar's attention pulse: scale reached and seconds per swing.
  float healthPulseScale = 1.12f;
  float healthPulseSeconds = 0.6f;
  // The flock crossing the sky, camera-local: its flight, one bird's size and colour, the V.
  engine::Vec3 birdsFrom{}, birdsTo{}, birdSize{1, 0.1f, 0.5f};
  engine::Color birdColor{};
  float birdSpacing = 2;
  int birdCount = 5;
  int birdSeed = 1;  // the flock's own random stream
  // Where the buses not driven wait, and how far apart.
  engine::Vec3 garagePosition{0, 0, 0};
  float garageSpacing = 20;
  // Cameras.
  engine::Vec3 doorCameraPosition{0, 0, 0};  // bus-local
  engine::Vec3 doorCameraLookAt{0, 0, 0};    // bus-local
  float doorCameraFieldOfView = 60;
  // The ball kept free of geometry around the chase and door cameras, and the tags of objects
  // they may pass through (walking passengers).
  float cameraClearance = 0.5f;
  std::vector<std::string> cameraPassThroughTags;
  float minimapCameraHeight = 100;
  // Minimap.
  float minimapViewRadius = 120;
  engine::Color routeColor{};
  float routeWidth = 4;
  float stopHighlightSize = 30;
  std::string opponentSprite;
  std::vector<SpriteMention> sprites;  // every sprite named above, with its place
  engine::Color opponentColor{};
  // Stops.
  engine::Vec3 stopTrigger{1, 1, 1};
  engine::Vec3 markerSize{1, 0.05f, 1};
  engine::Color markerColor{};
  // Above the road it lies on, far enough for the depth buffer to keep the two apart.
  float markerLift = 0.03f;
  float markerLineWidth = 0.3f;  // the marker is a frame of lines this wide
  engine::Vec3 signPosition{0, 0, 0};
  engine::Vec3 signSize{0.3f, 3, 0.3f};
  engine::Color signColor{};
  std::string signModel;                   // the model file drawn in the sign's box
  std::vector<engine::Vec3> spawnAnchors;  // stop-local places of waiting passengers
  // Passengers.
  float walkSpeed = 1.5f;
  int fare = 10;  // coins each alighting passenger pays
  engine::Vec3 passengerCollider{0.5f, 1.7f, 0.4f};
  std::vector<FigureContent> tourists;
  std::vector<FigureContent> prisoners;
  std::vector<FigureContent> kids;
  float sitDownLength = 1;  // seconds from "sit" to seated
  // The walk cycle: metres a full stride covers, and how far legs and arms swing (degrees).
  float walkStride = 1.4f;
  float legSwing = 28;
  float armSwing = 22;
  // Effects.
  float coinEffectSize = 0.5f;
  engine::Color coinEffectColor{};
  float coinEffectDuration = 1;
  std::vector<WeatherRigContent> weather;
  int hitEffects = 1;
  int pickupEffects = 1;
  float hitEffectDuration = 1;
  float pickupEffectDuration = 1;
  float explosionDuration = 1;
  // Races.
  engine::Vec3 finishTrigger{1, 1, 1};
  float opponentLookAhead = 10;
  // The lost race's cut-scene, in the finish line's frame: the camera's place (it looks at the
  // line) and the rival's run across the line during the scene.
  engine::Vec3 lostRaceCamera{}, lostRaceRivalFrom{}, lostRaceRivalTo{};
  float opponentArriveDistance = 5;
  // Layers.
  int groundLayer = 0;
  int passengerLayer = 0;
  // The rewarded help offers of play: the dialog's countdown and texts, the badges' thresholds
  // and the coin reward's rule (UserStateHandler).
  int offerCountdown = 3;
  OfferDialogTexts offerTexts;
  float offerLowFuelAt = 20;
  float offerEngineAlertShare = 0.5f;
  int offerCoinsAtZero = 50;
  float offerCoinsShare = 0.1f;
};

// Reads content/gameplay.json. The passenger sets must be large enough for the stops' rules: at
// least 4 ordinary figures (the shelters draw two different ones), 4 prisoners and 3 kids.
GameplayContent loadGameplay(const std::filesystem::path& file);

}  // namespace game
