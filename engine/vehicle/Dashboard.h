#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class VehicleController;

// Shows the vehicle on its object on the driving HUD: the speed in whole km/h, a dial filled to
// the speed's share of `fullScaleKmh`, a fuel bar filled to the tank's share of a full tank.
// Every bus carries one over the same HUD; only the bus being driven is active, so it is the one
// shown. Missing widgets are left alone.
class Dashboard : public Component {
 public:
  Handle<Text> speedText;
  Handle<Image> speedFill;
  Handle<Image> fuelFill;
  float fullScaleKmh = 120;

  void lateStep() override;
};

}  // namespace engine
