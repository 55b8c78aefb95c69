#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class GameplayController;

// A toll booth's trigger volume: the player bus entering it is stopped and asked for a fee once
// per level run; the booth's Animation plays its entering and leaving clips, and its default
// clip (the barrier) when the toll is paid.
class TriggerHandler : public engine::Component {
 public:
  bool once = false;             // run-time: the booth has charged
  bool payToll = false;          // the volume charges a toll
  int32_t randomTollAmount = 0;  // run-time: the fee drawn
  // The fee is drawn from lowestToll..highestToll among the multiples of tollStep.
  int32_t lowestToll = 100;
  int32_t highestToll = 199;
  int32_t tollStep = 10;
  bool playAnimation = false;
  std::string str1;  // clip played when the bus enters
  std::string str2;  // clip played when the bus leaves

  void triggerEnter(engine::SceneObject& other) override;
  void triggerExit(engine::SceneObject& other) override;

 private:
  void playClip(const std::string& clip) const;
  void drawToll(GameplayController& gc);
};

}  // namespace game
