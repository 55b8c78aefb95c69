/*
 * Puts local device services into an engine, in two ways. installLocal builds them up front,
 * wiring in files and event logs when a data directory is given. The accessors built on serviceOr
 * return what the engine already holds and otherwise provide a local implementation that was given
 * no data directory.
 */
#include "platform/Platform.h"

#include <memory>

#include "engine/core/Engine.h"
#include "platform/EventLog.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalImageDownloader.h"
#include "platform/LocalNotifications.h"
#include "platform/LocalStoreReview.h"
#include "platform/LocalVantor.h"

namespace platform {

namespace {

// make is a factory rather than an object, so nothing is built when the service is already there.
template <class Interface, class Make>
Interface& serviceOr(engine::Engine& engine, Make make) {
  if (Interface* s = engine.findService<Interface>()) return *s;
  return engine.provide<Interface>(make());
}

}  // namespace

void installLocal(engine::Engine& engine, const LocalOptions& options) {
  // The configuration is loaded before the first provide, so when load throws, this function has
  // installed nothing. A missing file is not an error and leaves the default configuration.
  AdNetworkConfig config;
  if (!options.dataDir.empty()) {
    const auto file = options.dataDir / AdNetworkConfig::kFileName;
    if (std::filesystem::exists(file)) config = AdNetworkConfig::load(file);
  }
  auto network = std::make_shared<LocalAdNetwork>(engine, std::move(config));
  if (!options.dataDir.empty()) network->recordTo(options.dataDir / LocalAdNetwork::kEventsFile);
  engine.provide<AdNetwork>(network);
  engine.provide<Vantor>(std::make_shared<LocalVantor>(engine, options.dataDir));
  auto review = std::make_shared<LocalStoreReview>(engine);
  engine.provide<StoreReview>(review);
  engine.provide<ImageDownloader>(std::make_shared<LocalImageDownloader>(engine));
  std::shared_ptr<UrlOpener> opener;
  if (options.desktop)
    opener = std::make_shared<DesktopUrlOpener>();
  else
    opener = std::make_shared<RecordingUrlOpener>();
  // review was provided above as a shared object, so the log set here still reaches the installed
  // service. The opener is wrapped in a new object instead, which is why it is provided only after
  // this block.
  if (!options.dataDir.empty()) {
    review->recordTo(
        std::make_shared<EventLog>(engine, options.dataDir / LocalStoreReview::kEventsFile));
    opener = std::make_shared<RecordedUrlOpener>(
        opener,
        std::make_shared<EventLog>(engine, options.dataDir / RecordedUrlOpener::kEventsFile));
  }
  engine.provide<UrlOpener>(opener);
  std::shared_ptr<LocalNotifications> notifications;
  // Joining an empty dataDir with kFileName would give the relative path "notifications.json", not
  // an empty one, and so a file in the working directory.
  if (options.dataDir.empty()) {
    notifications = std::make_shared<LocalNotifications>(engine);
  } else {
    notifications = std::make_shared<LocalNotifications>(
        engine, options.dataDir / LocalNotifications::kFileName);
    notifications->recordTo(
        std::make_shared<EventLog>(engine, options.dataDir / LocalNotifications::kEventsFile));
  }
  engine.provide<Notifications>(notifications);
}

AdNetwork& adNetwork(engine::Engine& engine) {
  return serviceOr<AdNetwork>(engine, [&] { return std::make_shared<LocalAdNetwork>(engine); });
}

Vantor& vantor(engine::Engine& engine) {
  return serviceOr<Vantor>(engine, [&] { return std::make_shared<LocalVantor>(engine); });
}

StoreReview& storeReview(engine::Engine& engine) {
  return serviceOr<StoreReview>(engine, [&] { return std::make_shared<LocalStoreReview>(engine); });
}

ImageDownloader& imageDownloader(engine::Engine& engine) {
  return serviceOr<ImageDownloader>(engine,
                                    [&] { return std::make_shared<LocalImageDownloader>(engine); });
}

UrlOpener& urlOpener(engine::Engine& engine) {
  // The fallback records addresses; opening them in the desktop's browser takes installLocal with
  // desktop set.
  return serviceOr<UrlOpener>(engine, [] { return std::make_shared<RecordingUrlOpener>(); });
}

Notifications& notifications(engine::Engine& engine) {
  return serviceOr<Notifications>(engine,
                                  [&] { return std::make_shared<LocalNotifications>(engine); });
}

DeviceDisplay& deviceDisplay(engine::Engine& engine) {
  return engine.service<DeviceDisplay>();
}

}  // namespace platform
