#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

// A spoken line with its subtitle.
struct VoiceOvers {
  std::string voiceText;
  const engine::AudioClip* voiceOver = nullptr;
};

// The component on the player bus: its seats, door and passengers, its answer to collisions
// (hit sound, voice-over, engine wear, hit count) and the low-fuel indicator. The player bus's
// child 1 holds the two passenger paths: child 0 the boarding path (kerb into the bus), child 1 the
// alighting path (seats out of the bus).
class BusController : public engine::Component {
 public:
  std::vector<VoiceOvers> collisionsVoiceOvers;
  std::vector<VoiceOvers> pickupVoiceOvers;
  std::vector<VoiceOvers> fineVoiceOvers;
  float fuelValue = 0;  // run-time copy of the tank content
  engine::Handle<engine::AudioSource> lowFuel;
  engine::Handle<engine::Image> fuelIcon;
  engine::Handle<engine::Image> lowfuelIcon;
  engine::ObjectHandle animCam;           // carried; the door camera in use is BusManager's
  engine::ObjectHandle recentCheckpoint;  // last checkpoint passed
  bool hitEffectPlaying = false;

  // ---- Passengers.
  int passengersInTheBus = 0;          // seated now
  int busCapacity = 0;                 // carried
  engine::ObjectHandle touristsSeats;  // carried
  engine::ObjectHandle door;           // the sliding door; its AudioSource is the door sound
  float doorX = 0;                     // door's local X when open
  float doorZ = 0;                     // door's local Z when open
  engine::ObjectHandle driver;         // carried
  int seatIndex = 0;                   // next free seat
  std::vector<engine::ObjectHandle> touristsSeatPositions;  // seat anchors; length = capacity
  // Slot k holds the k-th boarded passenger; one slot per seat anchor, made when the bus starts.
  std::vector<engine::ObjectHandle> touristsInBus;

  engine::ObjectHandle explosionParticle;
  engine::ObjectHandle flameParticle;  // engine fire while the engine is critical
  engine::ObjectHandle damagePopUp;    // carried
  engine::ObjectHandle canvas;         // carried

  // The two passenger paths under the bus's child 1 (null when the bus has none).
  engine::SceneObject* boardingPath() const;
  engine::SceneObject* alightingPath() const;
  // Shows one path and hides the other.
  void showPaths(bool boarding, bool alighting) const;

  // Speaks a line: 0 collision, 1 pickup, 2 fine; any other value only restarts the
  // subtitle's timer.
  void PlayVoiceOver(int voiceType);

  void start() override;
  void step() override;
  void collisionEnter(const engine::Collision& collision) override;

 private:
  void playHitEffect() const;
  void lowFuelIndicator();
};

}  // namespace game
