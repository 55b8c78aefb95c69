/*
 * Turns the audio configuration into an AudioContent and checks clip references while reading. The
 * clip list is read first, because clipRef, clipList and lines look names up in it through
 * hasClip; moving a section ahead of it would make valid names fail. The three fixed name lists
 * drive readNamed, which asks the file for each entry in turn. Each node gets finish() once its
 * keys have been read, so a new key has to be read before that call.
 */
#include "game/scenes/content/AudioContent.h"

#include <set>

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"

namespace game {

using engine::ContentNode;

// Compares exactly, case included. It walks the list from the start, which happens once per
// reference during loading.
bool AudioContent::hasClip(const std::string& name) const {
  for (const auto& c : clips)
    if (c.name == name) return true;
  return false;
}

// The names serve both as keys in the file and as keys of AudioContent::sources, so adding one
// here makes it a required entry. The static list is built on the first call, and the returned
// reference stays valid until the program ends.
const std::vector<std::string>& soundManagerSourceNames() {
  static const std::vector<std::string> names{
      "bg",  "weather", "button", "whoosh", "objective", "voiceover",    "levelStatus",
      "bus", "coin",    "fuel",   "coins",  "npcScream", "confettiSound"};
  return names;
}

const std::vector<std::string>& soundManagerClipNames() {
  static const std::vector<std::string> names{"fail", "complete",    "menu",   "panic",
                                              "pay",  "engineStart", "brakes", "reverse",
                                              "hit",  "wind",        "rain"};
  return names;
}

const std::vector<std::string>& busSoundRoles() {
  static const std::vector<std::string> names{"seatBelt", "trailerAttach", "door",
                                              "lowFuel",  "brakes",        "brakesLoop",
                                              "reverse",  "lowFuelAlarm"};
  return names;
}

namespace {

// Reads a clip name and checks it is one of the defined clips.
std::string clipRef(const ContentNode& n, std::string_view key, const AudioContent& a) {
  std::string name = readName(n, key);
  if (!a.hasClip(name)) n.fail("'" + std::string(key) + "' names no clip: '" + name + "'");
  return name;
}

// An unknown clip fails on its own item, so the error points at the entry, while a short list
// fails on the node that owns it. Order and repeats are kept: a clip listed twice appears twice.
std::vector<std::string> clipList(const ContentNode& n, std::string_view key, const AudioContent& a,
                                  size_t atLeast) {
  std::vector<std::string> out;
  for (const auto& item : n.items(key)) {
    std::string name = item.asText();
    if (!a.hasClip(name)) item.fail("names no clip: '" + name + "'");
    out.push_back(std::move(name));
  }
  if (out.size() < atLeast)
    n.fail("'" + std::string(key) + "' needs at least " + std::to_string(atLeast) + " clips");
  return out;
}

std::vector<SpokenLineContent> lines(const ContentNode& n, std::string_view key,
                                     const AudioContent& a) {
  std::vector<SpokenLineContent> out;
  for (const auto& item : n.items(key)) {
    out.push_back({readName(item, "text"), clipRef(item, "clip", a)});
    item.finish();
  }
  // A line is picked by a drawn index, which needs at least one entry to draw from.
  if (out.empty()) n.fail("'" + std::string(key) + "' needs at least one line");
  return out;
}

// Every name in `names` must be a member of `n`; each is read by `read`.
template <class Read>
void readNamed(const ContentNode& n, const std::vector<std::string>& names, Read read) {
  for (const auto& name : names)
    read(name);
  // Comes after the loop, when each expected name has been read.
  n.finish();
}

}  // namespace

AudioContent loadAudio(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  AudioContent a;
  std::set<std::string> seen;
  for (const auto& c : root.items("clips")) {
    ClipContent clip{readName(c, "name"), c.number("length", 0.01f, 3600)};
    // insert reports false when the name was already there. Clips are referred to by name alone,
    // so two with the same name could not be told apart.
    if (!seen.insert(clip.name).second) c.fail("a second clip named '" + clip.name + "'");
    a.clips.push_back(clip);
    c.finish();
  }

  const ContentNode manager = root.child("soundManager");
  const ContentNode sources = manager.child("sources");
  readNamed(sources, soundManagerSourceNames(), [&](const std::string& name) {
    const ContentNode s = sources.child(name);
    SourceContent src;
    // A source may leave out clip, loop and channel, which gives no clip, no looping and the
    // effects channel.
    if (s.has("clip")) src.clip = clipRef(s, "clip", a);
    src.volume = s.number("volume", 0, 1);
    src.loop = s.flag("loop", false);
    // "effects" needs no branch of its own, since SourceContent starts on that channel; a word
    // other than the three fails on the field itself.
    const std::string channel = s.text("channel", "effects");
    if (channel == "music") {
      src.channel = engine::AudioChannel::Music;
    } else if (channel == "voice") {
      src.channel = engine::AudioChannel::Voice;
    } else if (channel != "effects") {
      s.field("channel").fail("should be \"music\", \"effects\" or \"voice\"");
    }
    s.finish();
    a.sources[name] = src;
  });
  const ContentNode clips = manager.child("clips");
  // Here each value is the clip name itself, not a node with settings as for the sources.
  readNamed(clips, soundManagerClipNames(),
            [&](const std::string& name) { a.managerClips[name] = clipRef(clips, name, a); });
  a.horns = clipList(manager, "horns", a, 1);
  manager.finish();

  a.radio = clipList(root, "radio", a, 1);
  const ContentNode vo = root.child("voiceOvers");
  a.onBus = clipList(vo, "onBus", a, 1);
  a.offBus = clipList(vo, "offBus", a, 1);
  a.fuelBus = clipList(vo, "fuelBus", a, 1);
  a.random = clipList(vo, "random", a, 1);
  // These three lists run in parallel. With 5 collision lines the drawn index goes from 0 to 4, so
  // pickups and fines need entries 0 to 4 as well; further ones lie beyond that index.
  a.collisions = lines(vo, "collisions", a);
  a.pickups = lines(vo, "pickups", a);
  a.fines = lines(vo, "fines", a);
  // One index drawn from the collision lines picks the pickup and fine lines too.
  if (a.pickups.size() < a.collisions.size() || a.fines.size() < a.collisions.size())
    vo.fail("'pickups' and 'fines' need at least as many lines as 'collisions'");
  vo.finish();

  const ContentNode bus = root.child("bus");
  readNamed(bus, busSoundRoles(),
            [&](const std::string& role) { a.bus[role] = clipRef(bus, role, a); });
  a.confetti = clipRef(root, "confetti", a);
  // No minimum is asked for here, unlike the lists above, so an empty ambient list passes.
  for (const auto& amb : root.items("ambient")) {
    a.ambient.push_back({clipRef(amb, "clip", a), amb.number("volume", 0, 1)});
    amb.finish();
  }
  root.finish();
  return a;
}

}  // namespace game
