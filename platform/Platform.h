#pragma once

#include <filesystem>

#include "platform/AdNetwork.h"
#include "platform/DeviceDisplay.h"
#include "platform/ImageDownloader.h"
#include "platform/Notifications.h"
#include "platform/StoreReview.h"
#include "platform/UrlOpener.h"
#include "platform/Vantor.h"

namespace engine {
class Engine;
}

namespace platform {

struct LocalOptions {
  // Where the local services keep their files; empty keeps everything in memory.
  std::filesystem::path dataDir;
  // Opens web addresses in the desktop's browser instead of recording them.
  bool desktop = false;
};

// Installs the local implementation of every device service into the engine. Throws
// engine::ContentError when a service's file in the data directory cannot be used.
void installLocal(engine::Engine& engine, const LocalOptions& options);

// The engine's services; a service nobody installed gets its local, in-memory implementation.
AdNetwork& adNetwork(engine::Engine& engine);
Vantor& vantor(engine::Engine& engine);
StoreReview& storeReview(engine::Engine& engine);
ImageDownloader& imageDownloader(engine::Engine& engine);
UrlOpener& urlOpener(engine::Engine& engine);
DeviceDisplay& deviceDisplay(engine::Engine& engine);
Notifications& notifications(engine::Engine& engine);

}  // namespace platform
