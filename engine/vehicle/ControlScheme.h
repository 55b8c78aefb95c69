#pragma once

namespace engine {

// How the player steers on a touch screen; one choice for the whole game. The HUD shows the
// matching controls and the desktop maps its keys and pads onto them.
enum class ControlScheme { TouchButtons, SteeringWheel };

ControlScheme controlScheme();
void setControlScheme(ControlScheme scheme);

}  // namespace engine
