#include "app/script/DeviceCommands.h"

#include <set>

#include "engine/render/AppLifecycle.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Platform.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

constexpr const char* kNone = "(none)";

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
  addAdProbes(runner);
}

}  // namespace app
