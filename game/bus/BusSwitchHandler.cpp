/*
 * Defines the shared handle to the scene's bus-switch object and registers the code that clears
 * it.
 */
#include "game/bus/BusSwitchHandler.h"

#include "engine/core/StaticReset.h"

namespace game {

engine::Handle<BusSwitchHandler> BusSwitchHandler::instance;

namespace {
const engine::StaticReset busSwitchHandlerReset{[] { BusSwitchHandler::instance.reset(); }};
}  // namespace

}  // namespace game
