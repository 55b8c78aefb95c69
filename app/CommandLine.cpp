/*
 * Reads the program's arguments into a CommandLine, checks that they fit together, and holds the
 * help text. The checking takes two steps, because the modes and their levels are known only from
 * the content: parseCommandLine() tests what the words alone can show, and modeError() compares
 * the mode and level with the loaded ModeTable. Both give a problem back as text, empty for
 * success, and neither prints or exits. The caller has to look at the error before using the
 * options, since a failed parse still returns those read up to that point.
 */
#include "app/CommandLine.h"

#include <utility>

#include "app/TextNumbers.h"
#include "engine/core/WallClock.h"
#include "game/state/ModeTable.h"

namespace app {
// Goes through the words once from left to right and returns at the first bad one. A repeated
// option overwrites its earlier value, so "--seed 1 --seed 2" leaves 2. Rules between two options
// wait until the loop is over, so the order of the options does not matter to them.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  auto& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--opt=value" is "--opt value" in one word.
    const auto equals = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
    // Without an equals sign `equals` is npos and substr keeps the whole word. "--size=800x600"
    // splits into "--size" and "800x600", while "--data-dir=" attaches an empty string, which is
    // not the same as no value and is refused further down.
    const std::string a = args[i].substr(0, equals);
    std::optional<std::string> attached;
    if (equals != std::string::npos) attached = args[i].substr(equals + 1);
    // Fetches the current option's value, from the attached text first and else from the next
    // word. Taking the attached text also clears it: whatever is still there at the end of the
    // pass belongs to an option that never asked for a value.
    auto value = [&](std::string& out) {
      if (attached) {
        out = *std::exchange(attached, std::nullopt);
        return true;
      }
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option. The next word is
      // taken whatever it looks like: "--script --verbose" names a script called "--verbose".
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--reset-damaged-store") {
      o.resetDamagedStore = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--data-dir needs a directory";
        return r;
      }
      o.dataDir = std::filesystem::path(v);
    } else if (a == "--content-dir") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--content-dir needs a directory";
        return r;
      }
      o.contentDir = std::filesystem::path(v);
    } else if (a == "--script") {
      if (!value(v)) return r;
      o.script = std::filesystem::path(v);
    } else if (a == "--shadows") {
      // The names are known once the content is read: the desktop checks it then.
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--shadows needs a quality name";
        return r;
      }
      o.shadows = v;
    } else if (a == "--desktop") {
      o.desktop = true;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      uint64_t seed = 0;
      if (!parseNumber(v, seed)) {
        r.error = "--seed needs a whole number, not '" + v + "'";
        return r;
      }
      o.seed = seed;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      int frames = 0;
      if (!parseNumber(v, frames) || frames < 1) {
        r.error = "--frames needs a positive whole number, not '" + v + "'";
        return r;
      }
      o.frames = frames;
    } else if (a == "--mode" || a == "--level") {
      if (!value(v)) return r;
      int n = 0;
      // Modes count from 0 and levels from 1, so the two options share this branch but not their
      // lower limit.
      const bool isMode = a == "--mode";
      // The modes are known once the content is read: modeError() checks the numbers then.
      if (!parseNumber(v, n) || n < (isMode ? 0 : 1)) {
        r.error = a +
                  (isMode ? std::string(" needs a mode number") : " needs a level number from 1") +
                  ", not '" + v + "'";
        return r;
      }
      (isMode ? o.mode : o.level) = n;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      // Recorded apart from the flag itself, because `fullscreen` being false could mean either
      // --windowed or no choice at all. Of --fullscreen and --windowed, the later one wins.
      o.windowModeGiven = true;
    } else if (a == "--windowed") {
      o.fullscreen = false;
      o.windowModeGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return r;
      const auto x = v.find('x');
      int w = 0, h = 0;
      // The missing 'x' has to be tested first: npos + 1 wraps to 0, so "800" would otherwise pass
      // as 800 by 800. The upper limit is the same as kMaxSide in app/Desktop.cpp.
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
          !parseNumber(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
        r.error = "--size needs WIDTHxHEIGHT in pixels, not '" + v + "'";
        return r;
      }
      o.size = std::pair{w, h};
    } else if (a == "--clock") {
      if (!value(v)) return r;
      const auto utc = engine::WallClock::parseUtc(v);
      if (!utc) {
        r.error = "--clock needs a UTC time like 2026-03-14T12:00:00Z, not '" + v + "'";
        return r;
      }
      o.clock = *utc;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--screenshot needs a file";
        return r;
      }
      o.screenshot = std::filesystem::path(v);
    } else if (a == "--bake-navmesh") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--bake-navmesh needs a directory";
        return r;
      }
      o.bakeNavMeshes = std::filesystem::path(v);
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
    // Reached only by options that were recognised and had no error. "--headless=yes" still holds
    // "yes" here and is refused, where "--seed=5" was emptied by value().
    if (attached) {
      r.error = a + " takes no value, not '" + *attached + "'";
      return r;
    }
  }
  // Each failed rule overwrites the message of the one before, so the last one is reported:
  // "--level 2 --desktop" alone answers that --desktop needs --script.
  if (o.level && !o.mode) r.error = "--level needs --mode";
  if (o.desktop && !o.script) r.error = "--desktop needs --script";
  if (o.desktop && o.headless) r.error = "--desktop and --headless exclude each other";
  if (o.bakeNavMeshes && (o.script || o.desktop || o.screenshot))
    r.error = "--bake-navmesh runs by itself, without --script, --desktop or --screenshot";
  // A script runs without a window unless --desktop asks for one, so later code need only look at
  // `headless`. The conflict between --desktop and --headless was tested above on what the player
  // typed.
  if (o.script && !o.desktop) o.headless = true;
  if (o.clock && !o.headless && !o.script)
    r.error = "--clock needs --headless or --script (the desktop keeps the system's time)";
  return r;
}

// The adjacent literals join into one string. The numbers in it are typed by hand: the 600 frames
// have to follow kScreenshotFrames, and the list of modes has to follow the content.
std::string usage() {
  return "usage: route62 [options]   (--opt=value and --opt value both work)\n"
         "  --headless             run without a window: the autopilot plays the stored level\n"
         "  --script FILE          run a script headless (docs/script-language.md)\n"
         "  --desktop              with --script: run it in the desktop face instead\n"
         "  --frames N             headless: stop the demo after N frames (of 1/30 s);\n"
         "                         with --screenshot: frames before the shot (default 600)\n"
         "  --mode M --level L     start level L (from 1) of mode M (0 passenger transport,\n"
         "                         1 parking arena, 2 free drive, 3 license renewal, 4 city mode,\n"
         "                         5 city tour) at once; free drive and city tour take no level\n"
         "  --fullscreen           fill the screen (desktop fullscreen, the monitor keeps its "
         "mode)\n"
         "  --windowed             a window (the default, unless the settings chose fullscreen)\n"
         "  --size WxH             window size in pixels (default: the settings' size, 1280x720)\n"
         "  --screenshot FILE      run --frames frames, save the last one as PNG and exit\n"
         "  --data-dir DIR         keep the player's data in DIR\n"
         "                         (default $XDG_DATA_HOME/route62 or ~/.local/share/route62)\n"
         "  --content-dir DIR      read the game's content from DIR\n"
         "  --reset-damaged-store  if the settings store is damaged, move it aside and start anew\n"
         "  --seed N               seed of the random source (default: from the clock)\n"
         "  --clock UTC-TIME       headless or script: the device's clock starts at this time\n"
         "                         (like 2026-03-14T12:00:00Z) instead of the system's\n"
         "  --shadows Q            desktop shadow quality, a name from content/graphics.json\n"
         "                         (default: the file's, for the renderer)\n"
         "  --bake-navmesh DIR     build every level's navigation mesh into DIR and exit\n"
         "                         (with --mode/--level: that level's only)\n"
         "  --verbose              show the debug log on the terminal (warnings and errors\n"
         "                         always show; every run's log is kept in\n"
         "                         $XDG_STATE_HOME/route62/route62.log)\n"
         "  --version              print the version\n"
         "  --help                 print this help\n";
}

// Needs a parsed command line without errors: a level without a mode gets "" here, because the
// parser has refused that pair already.
std::string modeError(const CommandLine& options, const game::ModeTable& modes) {
  if (!options.mode) return "";
  const int mode = *options.mode;
  // Has to come before modes[mode] below. The message gives the highest number as count - 1, so
  // six modes read as 0..5.
  if (!modes.contains(mode))
    return "--mode needs a mode number 0.." + std::to_string(modes.count() - 1) + ", not '" +
           std::to_string(mode) + "'";
  if (!options.level) return "";
  const game::ModeInfo& info = modes[mode];
  if (info.freeRoaming)
    return "--level: mode " + std::to_string(mode) + " (" + info.name + ") has no level numbers";
  // Only the upper end is compared, since the parser let no level below 1 through. With 10 levels,
  // 10 passes and 11 is refused.
  const int count = modes.levelsOf(mode);
  if (*options.level > count)
    return "--level needs a level number 1.." + std::to_string(count) + " for mode " +
           std::to_string(mode) + " (" + info.name + " has " + std::to_string(count) +
           " levels), not '" + std::to_string(*options.level) + "'";
  return "";
}

}  // namespace app
