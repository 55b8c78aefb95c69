#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TimeKind.h"

namespace engine {

// Named clips with lengths played by name, one at a time, with a default clip (a toll booth's
// barrier, its entering and leaving motions). A clip that does not loop stops after its length
// and fires `finished`.
class Animation : public Component {
 public:
  // The first clip added is the default until setDefaultClip says otherwise.
  void addClip(std::string name, double length, bool loop = false);
  void setDefaultClip(std::string name);
  const std::string& defaultClip() const { return defaultClip_; }
  // Length of the named clip, nothing when there is none.
  std::optional<double> clipLength(std::string_view name) const;

  // Starts the default or the named clip from its beginning, replacing the one playing. An
  // unknown name (or no default) logs a warning, leaves what plays alone and returns false; a
  // disabled component or inactive object plays nothing and returns false.
  bool play();
  bool play(std::string_view name);
  void stop();

  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  // The clip last played (empty before any).
  const std::string& currentClip() const { return current_; }
  // Seconds into the current clip while it plays, else 0.
  double time() const;

  // Plays the default clip each time the component becomes enabled.
  bool playAutomatically = false;
  TimeKind timeKind = TimeKind::Game;
  // Fires with the clip's name when a clip that does not loop has played to its end.
  Event<const std::string&> finished;

  void onEnable() override;
  void onDisable() override;
  void lateStep() override;

 private:
  struct Clip {
    double length;
    bool loop;
  };
  const Clip* currentDef() const;
  double elapsed() const;

  std::map<std::string, Clip, std::less<>> clips_;
  std::string defaultClip_;
  std::string current_;
  double startedAt_ = 0;
  bool running_ = false;  // played and neither stopped nor reported finished
};

}  // namespace engine
