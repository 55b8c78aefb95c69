// make-sounds: synthesises every clip the game names into Ogg Vorbis files.
//   make-sounds AUDIO_JSON RECIPES_JSON OUT_DIR [CLIP...]
// With clip names, only those are made. See docs/sounds.md.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/ReadFile.h"
#include "tools/common/WriteFile.h"
#include "tools/make-sounds/OggVorbis.h"
#include "tools/make-sounds/Recipes.h"
#include "tools/make-sounds/Speech.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One quality serves every clip, whatever its recipe says.
constexpr float kQuality = 0.4f;

// Both errors thrown are runtime errors naming the file, the place and the problem.
json readJson(const fs::path& file) {
  return engine::parseJsonText(engine::readFileWhole(file, engine::kTextFileLimit), file.string())
      .root;
}

// The lines the content gives voice-over clips (their subtitles), by clip name.
std::map<std::string, std::string> contentLines(const json& audio) {
  std::map<std::string, std::string> lines;
  // operator[] on a const json needs the key to be present, so a document without voice-overs
  // returns an empty map first.
  if (!audio.contains("voiceOvers")) return lines;
  // Each group holds a list of entries. One without a text is skipped, and when a clip comes up
  // twice the later text replaces the earlier.
  for (const auto& [group, entries] : audio["voiceOvers"].items())
    for (const json& e : entries)
      if (e.is_object() && e.contains("text")) lines[e.at("clip")] = e.at("text");
  return lines;
}

// Returns 2 for too few arguments, 1 when at least one clip failed and 0 otherwise. An error
// outside the loop's try, such as an unreadable document, ends the run through main's catch, also
// with 1.
int run(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make-sounds AUDIO_JSON RECIPES_JSON OUT_DIR [CLIP...]\n";
    return 2;
  }
  const json audio = readJson(argv[1]);
  const json recipes = readJson(argv[2]).at("clips");
  const fs::path outDir = argv[3];
  // When argc is 4 both ends are equal, so the set is empty and the filter below lets each clip
  // through.
  const std::set<std::string> only(argv + 4, argv + argc);
  const auto lines = contentLines(audio);
  fs::create_directories(outDir);
  // The process id keeps the temporary files of runs going on at the same time apart.
  const fs::path tempDir = fs::temp_directory_path() / ("make-sounds-" + std::to_string(getpid()));
  fs::create_directories(tempDir);

  int failures = 0;
  uintmax_t total = 0;
  for (const json& clip : audio.at("clips")) {
    const std::string name = clip.at("name");
    const double length = clip.at("length");
    if (!only.empty() && !only.contains(name)) continue;
    // A clip that fails is reported and counted, and the loop goes on with the next.
    try {
      if (!recipes.contains(name)) throw std::runtime_error("no recipe");
      const json& recipe = recipes[name];
      sounds::Speaker speaker = [&](const json& layer, double seconds) {
        sounds::SpeechLine shape;
        // The recipe's own text wins over the subtitle from the content; with neither, the clip
        // fails.
        shape.text = layer.value("text", lines.contains(name) ? lines.at(name) : "");
        if (shape.text.empty()) throw std::runtime_error("a voice without a text");
        shape.voice = layer.value("voice", shape.voice);
        shape.speed = layer.value("speed", shape.speed);
        shape.pitch = layer.value("pitch", shape.pitch);
        return sounds::speak(shape, seconds, tempDir);
      };
      // The seed comes from the name alone, so adding or reordering clips leaves the other seeds
      // as they were.
      const auto samples = sounds::renderClip(recipe, length, sounds::seedOf(name), speaker);
      const std::string bytes = sounds::encodeOggVorbis(samples, kQuality);
      tools::writeFile(outDir / (name + ".ogg"), bytes);
      total += bytes.size();
      // Whole division rounds down: 2047 bytes print as 1 KiB.
      std::cout << name << ".ogg  " << bytes.size() / 1024 << " KiB\n";
    } catch (const std::exception& e) {
      std::cerr << "make-sounds: " << name << ": " << e.what() << "\n";
      ++failures;
    }
  }
  fs::remove_all(tempDir);
  std::cout << "total " << total / 1024 << " KiB\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "make-sounds: " << e.what() << "\n";
    return 1;
  }
}
