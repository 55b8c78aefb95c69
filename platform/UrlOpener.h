#pragma once

#include <memory>
#include <utility>

#include <string>
#include <vector>

namespace platform {

class EventLog;

// Opens a web address in the browser. Only "http:" and "https:" addresses without blanks or
// control characters are accepted, so data from outside can neither name a local program or file
// nor pass itself off as an option of the launcher; open() answers whether it was handed on.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool open(const std::string& address) = 0;

  static bool isWebAddress(const std::string& address);
};

// Keeps the addresses it was asked to open (headless runs and tests).
class RecordingUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& address) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// The desktop's browser: runs xdg-open with the address as its single argument, never a shell.
class DesktopUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& address) override;
};

// Writes down every address the inner opener was asked to open, and whether it did, as a JSON
// line of `log` (the data directory's kEventsFile).
class RecordedUrlOpener : public UrlOpener {
 public:
  static constexpr const char* kEventsFile = "opened-addresses.jsonl";
  RecordedUrlOpener(std::shared_ptr<UrlOpener> inner, std::shared_ptr<EventLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}
  bool open(const std::string& address) override;

 private:
  std::shared_ptr<UrlOpener> inner_;
  std::shared_ptr<EventLog> log_;
};

}  // namespace platform
