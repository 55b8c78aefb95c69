#include "platform/LocalImageDownloader.h"

#include <cctype>

#include "platform/ImageFile.h"

namespace platform {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes a path; nothing when an escape is broken or decodes to a NUL.
std::optional<std::string> percentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return std::nullopt;
    const int hi = hexValue(s[i + 1]);
    const int lo = hexValue(s[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// The scheme of an address ("file", "https"), or empty when it has none.
std::string schemeOf(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  if (!std::isalpha(static_cast<unsigned char>(address[0]))) return {};
  for (size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  std::string scheme = address.substr(0, colon);
  for (auto& c : scheme)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

}  // namespace

std::optional<std::filesystem::path> LocalImageDownloader::localPath(const std::string& address) {
  if (address.empty() || address.find('\0') != std::string::npos) return std::nullopt;
  const std::string scheme = schemeOf(address);
  if (scheme.empty()) return std::filesystem::path(address);
  if (scheme != "file") return std::nullopt;
  std::string rest = address.substr(5);  // after "file:"
  if (rest.rfind("//", 0) == 0) {
    rest = rest.substr(2);
    const auto slash = rest.find('/');
    const std::string host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    if (slash == std::string::npos) return std::nullopt;
    rest = rest.substr(slash);
  }
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  const auto decoded = percentDecode(rest);
  if (!decoded) return std::nullopt;
  return std::filesystem::path(*decoded);
}

void LocalImageDownloader::download(const std::string& address, Done done) {
  ++requests_;
  std::shared_ptr<const Image> image;
  std::string error;
  if (const auto path = localPath(address)) {
    image = readImageFile(*path, address, error);
  } else {
    error = "Cannot connect to destination host: " + address;
  }
  auto it = latency_.find(address);
  const double seconds = it != latency_.end() ? it->second : 0;
  scheduler_->after(seconds, [done = std::move(done), image, error] { done(image, error); });
}

}  // namespace platform
