#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ImageDownloader.h"
#include "platform/Scheduler.h"

namespace platform {

// Image download on this machine: a local path or a "file:" address is read and decoded (PNG,
// JPEG, BMP, ...); any other address fails as a download error, since there is no network.
class LocalImageDownloader : public ImageDownloader {
 public:
  explicit LocalImageDownloader(engine::Engine& engine) : scheduler_(Scheduler::create(engine)) {}

  void download(const std::string& address, Done done) override;

  // Makes the download of `address` take `seconds` of real time (tests of completion order).
  void setLatency(const std::string& address, double seconds) { latency_[address] = seconds; }
  int requests() const { return requests_; }

  // The local file an address names, or nothing for an address that is not local.
  static std::optional<std::filesystem::path> localPath(const std::string& address);

 private:
  std::shared_ptr<Scheduler> scheduler_;
  std::map<std::string, double> latency_;
  int requests_ = 0;
};

}  // namespace platform
