#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "platform/LocalNotifications.h"

// notifications.json in the data directory keeps the local notifications between runs: any bytes
// give what it keeps or a NotificationError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzFile input{platform::LocalNotifications::kFileName};
  try {
    const auto kept = platform::LocalNotifications::read(input.write(data, size));
    for (const auto& [id, p] : kept.pending)
      (void)platform::LocalNotifications::formatLocal(p.notification.fireTime);
  } catch (const platform::NotificationError&) {
  }
  return 0;
}
