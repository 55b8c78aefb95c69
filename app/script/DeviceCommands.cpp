#include "app/script/DeviceCommands.h"

#include <chrono>
#include <cmath>
#include <set>
#include <string>

#include "app/TextNumbers.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/render/AppLifecycle.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Platform.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

constexpr const char* kNone = "(none)";
constexpr const char* kClockExample = "2026-03-14T12:00:00Z";
constexpr double kMostAdvanceSeconds = 3153600000;  // a hundred years

platform::LocalAdNetwork* localAds(Context& ctx, std::string& error) {
  auto* local = dynamic_cast<platform::LocalAdNetwork*>(&platform::adNetwork(ctx.engine));
  if (local == nullptr) error = "the ad network is not the local one";
  return local;
}

void addAppCommand(ScriptRunner& r) {
  r.addCommand("app", "app background|foreground", 1, 1, [](Context& ctx, const ScriptArgs& a) {
    auto& lifecycle = ctx.engine.service<engine::AppLifecycle>();
    if (a[0] == "background")
      lifecycle.focusLost();
    else if (a[0] == "foreground")
      lifecycle.focusGained();
    else
      return ScriptOutcome::failure("unknown app verb '" + a[0] + "' (background, foreground)");
    return ScriptOutcome::success();
  });
}

// The device's clock: in a script run it follows the simulated time, from the time the run
// started at (`--clock`, else the system's); these set it and jump it on, as a player changing
// the phone's clock or coming back the next day would.
void addClockCommands(ScriptRunner& r) {
  r.addCommand("clock", "clock set UTC-TIME | clock advance SECONDS", 2, 2,
               [](Context& ctx, const ScriptArgs& a) {
                 engine::WallClock& clock = ctx.engine.wallClock();
                 if (a[0] == "set") {
                   const auto utc = engine::WallClock::parseUtc(a[1]);
                   if (!utc)
                     return ScriptOutcome::failure("clock set needs a UTC time like " +
                                                   std::string(kClockExample) + ", not '" + a[1] +
                                                   "'");
                   clock.set(*utc);
                   return ScriptOutcome::success();
                 }
                 if (a[0] == "advance") {
                   double seconds = 0;
                   if (!parseNumber(a[1], seconds) || !std::isfinite(seconds) || seconds < 0 ||
                       seconds > kMostAdvanceSeconds)
                     return ScriptOutcome::failure(
                         "clock advance needs seconds from 0 to 3153600000, not '" + a[1] + "'");
                   clock.advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(seconds)));
                   return ScriptOutcome::success();
                 }
                 return ScriptOutcome::failure("unknown clock verb '" + a[0] + "' (set, advance)");
               });
  r.addProbe("clock", "clock", 0,
             [](Context& ctx, const ScriptArgs&, std::string&) -> std::optional<std::string> {
               return engine::WallClock::formatUtc(ctx.engine.wallClock().utcNow());
             });
}

void addAdProbes(ScriptRunner& r) {
  r.addProbe(
      "banner", "banner POSITION", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        const auto position = platform::adPositionFromString(a[0]);
        if (!position) {
          error = "unknown banner position '" + a[0] +
                  "' (top bottom top-left top-right bottom-left bottom-right center)";
          return std::nullopt;
        }
        auto* ads = localAds(ctx, error);
        if (ads == nullptr) return std::nullopt;
        std::string units;
        for (const auto& b : ads->visibleBanners())
          if (b.position == *position) units += (units.empty() ? "" : " ") + b.adUnitId;
        return units.empty() ? kNone : units;
      });
  r.addProbe("ad-showing", "ad-showing", 0,
             [](Context& ctx, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
               auto* ads = localAds(ctx, error);
               if (ads == nullptr) return std::nullopt;
               const auto showing = ads->showing();
               if (!showing) return kNone;
               return showing->kind + " " + showing->adUnitId;
             });
  r.addProbe(
      "ad-count", "ad-count KIND", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        static const std::set<std::string> kinds{"interstitial", "rewarded",
                                                 "rewarded-interstitial", "app-open", "banner"};
        if (!kinds.contains(a[0])) {
          error = "unknown ad kind '" + a[0] +
                  "' (interstitial rewarded rewarded-interstitial app-open banner)";
          return std::nullopt;
        }
        auto* ads = localAds(ctx, error);
        if (ads == nullptr) return std::nullopt;
        return std::to_string(ads->shownCount(a[0]));
      });
}

}  // namespace

void addDeviceCommands(ScriptRunner& runner) {
  addAppCommand(runner);
  addClockCommands(runner);
  addAdProbes(runner);
}

}  // namespace app
