#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shared/InnerLevel.h"

namespace game {

// The configuration and running state of one level: every field is scene data unless noted.
class LevelModel : public engine::Component {
 public:
  std::vector<InnerLevel> innerLevel;          // the legs in order
  engine::ObjectHandle startingCutscene;       // optional
  float startingCutsceneDuration = 0;          // seconds
  engine::ObjectHandle afterStartingCutscene;  // optional
  engine::ObjectHandle failCutscene;           // carries a TimelinePlayer: the lost race
  engine::ObjectHandle spawnpoint;             // where the bus stands for the first leg
  int32_t innerLevelIndex = 0;                 // the current leg (run-time)
  int32_t cashEarned = 0;                      // base cash reward
  bool weatherAlwaysOn = false;
  bool wind = false;
  bool rain = false;  // ignored when `wind` is set
  bool isRace = false;
  int32_t countDown = 0;            // seconds of the race countdown
  engine::ObjectHandle busAI;       // the race opponent (vehicle controller, minimap item)
  engine::ObjectHandle busFailPos;  // where the player's bus goes when the opponent wins
  bool timeLimit = false;
  float totalTime = 0;                    // seconds left
  engine::Handle<engine::Text> timeText;  // its parent object is the timer widget
  bool lowFuel = false;
  float fuel = 0;                            // tank content at start on a low-fuel level
  engine::Handle<engine::Image> fuelFiller;  // refuelling progress; its parent is shown meanwhile
  engine::Handle<engine::AudioSource> lowFuelAlarm;
  bool brakesFail = false;
  bool speedLimit = false;
  engine::ObjectHandle speedLimitIcon;
  bool coinCollection = false;
  int32_t coinsCollected = 0;             // run-time
  engine::Handle<engine::Text> coinText;  // its parent object is the counter widget
  bool isTrafficLight = false;
  int32_t radioStation = 0;
  bool isPrisnorLevel = false;
  bool isKidsLevel = false;
  bool IsWashLevel = false;
  bool IsRepairLevel = false;
  int32_t stationInnerLevelIndex = 0;  // the leg whose destination is the station
  engine::ObjectHandle waypoints;      // the path to the station
  engine::ObjectHandle allPickUpPoints;
  engine::ObjectHandle allDropOffPoints;

  // Moves on to the next leg: its objective when it has one, else straight to its set-up.
  virtual void advanceLeg() = 0;

  // The running leg, or null when the index is outside the legs.
  const InnerLevel* currentInnerLevel() const;
};

}  // namespace game
