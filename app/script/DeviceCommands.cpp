/*
 * Lets a script act on and question what surrounds the game: focus changes, the wall clock, the
 * local ad network and the pending notifications. A command comes with a checker that returns an
 * empty string for good arguments and a message otherwise. The handlers read the same arguments
 * again without testing the result, so they rely on that check having passed. Probes answer with
 * text, or with nullopt after filling in the error.
 */
#include "app/script/DeviceCommands.h"

#include <chrono>
#include <set>
#include <string>

#include "app/TextNumbers.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/render/AppLifecycle.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalNotifications.h"
#include "platform/Platform.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

// Answer for "nothing there", which keeps an empty result apart from a failed probe, whose answer
// is nullopt.
constexpr const char* kNone = "(none)";
constexpr const char* kClockExample = "2026-03-14T12:00:00Z";
// Even counted in nanoseconds this is about 3.15e18, which still fits a signed 64-bit tick count
// (about 9.22e18). The message in clockProblem spells the number out, so both change together.
constexpr double kMostAdvanceSeconds = 3153600000;  // a hundred years

// The pointer form of dynamic_cast gives null for another kind of network instead of throwing. The
// error is already set then, so a probe need only return nullopt.
platform::LocalAdNetwork* localAds(Context& ctx, std::string& error) {
  auto* local = dynamic_cast<platform::LocalAdNetwork*>(&platform::adNetwork(ctx.engine));
  if (local == nullptr) error = "the ad network is not the local one";
  return local;
}

void addAppCommand(ScriptRunner& r) {
  r.addCommand(
      "app", "app background|foreground", 1, 1,
      [](Context& ctx, const ScriptArgs& a) {
        auto& lifecycle = ctx.engine.service<engine::AppLifecycle>();
        // The checker lets two verbs through, so anything but "background" means foreground here.
        if (a[0] == "background")
          lifecycle.focusLost();
        else
          lifecycle.focusGained();
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        if (a[0] == "background" || a[0] == "foreground") return "";
        return "unknown app verb '" + a[0] + "' (background, foreground)";
      });
}

// Indexing a[1] needs the two arguments that the registration below demands.
std::string clockProblem(const ScriptArgs& a) {
  if (a[0] == "set")
    return engine::WallClock::parseUtc(a[1])
               ? ""
               : "clock set needs a UTC time like " + std::string(kClockExample) + ", not '" +
                     a[1] + "'";
  double seconds = 0;
  // Zero is accepted and negative spans are refused, so advance can't turn the clock back; set
  // can. For example, "advance 86400" passes and "advance -1" gets the message.
  if (a[0] == "advance")
    return parseNumberIn(a[1], 0.0, kMostAdvanceSeconds, seconds)
               ? ""
               : "clock advance needs seconds from 0 to 3153600000, not '" + a[1] + "'";
  return "unknown clock verb '" + a[0] + "' (set, advance)";
}

// The device's clock: in a script run it follows the simulated time, from the time the run
// started at (`--clock`, else the system's); these set it and jump it on, as a player changing
// the phone's clock or coming back the next day would.
void addClockCommands(ScriptRunner& r) {
  r.addCommand(
      "clock", "clock set UTC-TIME | clock advance SECONDS", 2, 2,
      [](Context& ctx, const ScriptArgs& a) {
        engine::WallClock& clock = ctx.engine.wallClock();
        if (a[0] == "set") {
          // Dereferencing without a test is valid because clockProblem has already parsed this
          // same text.
          clock.set(*engine::WallClock::parseUtc(a[1]));
          return ScriptOutcome::success();
        }
        double seconds = 0;
        parseNumber(a[1], seconds);
        // Going from floating-point seconds to whole clock ticks needs an explicit cast. Fractions
        // survive down to one tick and the rest is cut off: with nanosecond ticks, 1.5 becomes
        // 1500000000.
        clock.advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds)));
        return ScriptOutcome::success();
      },
      clockProblem);
  r.addProbe("clock", "clock", 0,
             [](Context& ctx, const ScriptArgs&, std::string&) -> std::optional<std::string> {
               return engine::WallClock::formatUtc(ctx.engine.wallClock().utcNow());
             });
}

// Built on the first call and kept from then on. The message in the ad-count checker lists the
// same kinds by hand, so a new kind goes in both places.
const std::set<std::string>& adKinds() {
  static const std::set<std::string> kinds{"interstitial", "rewarded", "rewarded-interstitial",
                                           "app-open", "banner"};
  return kinds;
}

void addAdProbes(ScriptRunner& r) {
  r.addProbe(
      "banner", "banner POSITION", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        // Dereferenced in the loop below without a test, as the checker has refused unknown
        // positions.
        const auto position = platform::adPositionFromString(a[0]);
        auto* ads = localAds(ctx, error);
        if (ads == nullptr) return std::nullopt;
        std::string units;
        // Several banners may share a position; their unit ids are joined by spaces in the order
        // the network lists them.
        for (const auto& b : ads->visibleBanners())
          if (b.position == *position) units += (units.empty() ? "" : " ") + b.adUnitId;
        return units.empty() ? kNone : units;
      },
      [](const ScriptArgs& a) -> std::string {
        if (platform::adPositionFromString(a[0])) return "";
        return "unknown banner position '" + a[0] +
               "' (top bottom top-left top-right bottom-left bottom-right center)";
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
        auto* ads = localAds(ctx, error);
        if (ads == nullptr) return std::nullopt;
        return std::to_string(ads->shownCount(a[0]));
      },
      [](const ScriptArgs& a) -> std::string {
        // A misspelt kind is reported as an error here rather than looked up as a count.
        if (adKinds().contains(a[0])) return "";
        return "unknown ad kind '" + a[0] +
               "' (interstitial rewarded rewarded-interstitial app-open banner)";
      });
}

// The local notifications still to be shown, each as "ID CHANNEL at LOCAL-TIME every SPAN".
void addNotificationProbe(ScriptRunner& r) {
  r.addProbe("notifications", "notifications", 0,
             [](Context& ctx, const ScriptArgs&, std::string&) -> std::optional<std::string> {
               std::string out;
               for (const auto& p : platform::notifications(ctx.engine).pending()) {
                 const auto every = p.notification.repeatInterval;
                 // The cast cuts off part hours, and comparing the result with the full interval
                 // shows whether anything was lost. 86400 seconds equals 24 hours and prints as
                 // "24h"; 5400 seconds is cut to 1 hour, differs, and prints as "5400s".
                 const auto hours = std::chrono::duration_cast<std::chrono::hours>(every);
                 out += (out.empty() ? "" : "; ") + std::to_string(p.id) + " " + p.channel +
                        " at " + platform::LocalNotifications::formatLocal(p.notification.fireTime);
                 // A zero interval marks a notification that doesn't repeat, so its entry ends
                 // after the time.
                 if (every.count() > 0)
                   out += " every " + (hours == every ? std::to_string(hours.count()) + "h"
                                                      : std::to_string(every.count()) + "s");
               }
               return out.empty() ? kNone : out;
             });
}

}  // namespace

void addDeviceCommands(ScriptRunner& runner) {
  addAppCommand(runner);
  addClockCommands(runner);
  addAdProbes(runner);
  addNotificationProbe(runner);
}

}  // namespace app
