/*
 * Tests addresses against a narrow web form and deals with them in three ways: keeping them in a
 * list, logging around another opener, or starting xdg-open. The list and the desktop opener test
 * the address themselves; the logging one leaves that to its inner opener.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/EventLog.h"

extern char** environ;

namespace platform {

bool UrlOpener::isWebAddress(const std::string& address) {
  auto startsWith = [&](const char* prefix) {
    const std::string p = prefix;
    if (address.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != p[i]) return false;
    return true;
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool RecordingUrlOpener::open(const std::string& address) {
  if (!isWebAddress(address)) return false;
  opened_.push_back(address);
  return true;
}

bool RecordedUrlOpener::open(const std::string& address) {
  const bool opened = inner_->open(address);
  log_->append(
      {{"event", "open"}, {"address", address}, {"outcome", opened ? "opened" : "refused"}});
  return opened;
}

bool DesktopUrlOpener::open(const std::string& address) {
  if (!isWebAddress(address)) return false;
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // Zero means that the launcher was started, not that a browser showed the page.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reap the launcher without holding up the frame.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
