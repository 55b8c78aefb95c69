/*
 * Fills the clip registry from the audio content and builds the objects that play those clips.
 * defineClips() has to run first, because the builders look clips up by name through clip(). The
 * sound manager gets one source component per named role plus a set of loose clips, while a clip
 * holder gets one child object per clip.
 */
#include "game/scenes/SoundSetup.h"

#include <functional>
#include <map>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/presentation/SoundManager.h"

namespace game {

void defineClips(engine::Engine& engine, const AudioContent& audio) {
  auto& registry = engine.service<engine::AudioClipRegistry>();
  for (const auto& c : audio.clips)
    registry.define(c.name, c.length);
}

// An empty name means no clip and gives null without asking the registry.
const engine::AudioClip* clip(engine::Engine& engine, const std::string& name) {
  return name.empty() ? nullptr : engine.service<engine::AudioClipRegistry>().find(name);
}

// The result has one entry per name in the same order, with null where a name is empty.
std::vector<const engine::AudioClip*> clips(engine::Engine& engine,
                                            const std::vector<std::string>& names) {
  std::vector<const engine::AudioClip*> out;
  for (const auto& n : names)
    out.push_back(clip(engine, n));
  return out;
}

engine::SceneObject& buildSoundManager(engine::Engine& engine, const AudioContent& audio) {
  auto& o = engine.createObject("SoundManager");
  auto& m = o.addComponent<SoundManager>();
  // The map holds addresses of the manager's fields, so the loop below can fill them by name.
  const std::map<std::string, engine::Handle<engine::AudioSource>*> sources{
      {"bg", &m.bg},
      {"weather", &m.weather},
      {"button", &m.button},
      {"whoosh", &m.whoosh},
      {"objective", &m.objective},
      {"voiceover", &m.voiceover},
      {"levelStatus", &m.levelStatus},
      {"bus", &m.bus},
      {"coin", &m.coin},
      {"fuel", &m.fuel},
      {"coins", &m.coins},
      {"npcScream", &m.npcScream},
      {"confettiSound", &m.confettiSound}};
  for (const auto& [name, field] : sources) {
    // at() throws when the content lacks one of these names, so a new role needs a content entry
    // too.
    const SourceContent& c = audio.sources.at(name);
    auto& s = o.addComponent<engine::AudioSource>();
    s.setClip(clip(engine, c.clip));
    s.setVolume(c.volume);
    s.setLoop(c.loop);
    s.channel = c.channel;
    *field = s;
  }
  const std::map<std::string, const engine::AudioClip**> named{
      {"fail", &m.fail},     {"complete", &m.complete}, {"menu", &m.menu},
      {"panic", &m.panic},   {"pay", &m.pay},           {"engineStart", &m.engineStart},
      {"brakes", &m.brakes}, {"reverse", &m.reverse},   {"hit", &m.hit},
      {"wind", &m.wind},     {"rain", &m.rain}};
  for (const auto& [name, field] : named)
    *field = clip(engine, audio.managerClips.at(name));
  m.horn = clips(engine, audio.horns);
  return o;
}

engine::SceneObject& buildClipHolder(engine::Engine& engine, engine::SceneObject& parent,
                                     const std::string& name,
                                     const std::vector<std::string>& clipNames) {
  auto& holder = engine.createObject(name, &parent);
  for (const auto& c : clipNames) {
    // The child takes the clip's own name, so a line can be found by it.
    auto& child = engine.createObject(c, &holder);
    auto& source = child.addComponent<engine::AudioSource>();
    source.setClip(clip(engine, c));
    source.channel = engine::AudioChannel::Voice;  // the holders carry spoken lines
  }
  return holder;
}

}  // namespace game
