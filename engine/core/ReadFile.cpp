/*
 * A file is opened once, and its type and size are checked on that descriptor before a loop reads
 * to end of file. Failures of these steps are thrown as FileReadError, whose missing flag is set
 * just when open reports ENOENT.
 */
#include "engine/core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Owns the descriptor, so each throw after the open still closes it; copying is deleted because
// two owners would close it twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string tooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
  return "is " + std::to_string(size) + " bytes, more than the limit of " +
         std::to_string(maxBytes) + " bytes";
}

}  // namespace

// The base is initialized first, so the message is built before file and problem are moved from.
FileReadError::FileReadError(std::filesystem::path file, std::string problem, bool missing)
    : std::runtime_error(file.string() + ": " + problem),
      file_(std::move(file)),
      problem_(std::move(problem)),
      missing_(missing) {}

std::string readFileWhole(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  // Non-blocking, so opening a pipe with no writer returns at once; the type check follows.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) {
    // Saved at once, since building the message could change errno.
    const int err = errno;
    if (err == EISDIR) throw FileReadError(file, "is a directory, not a file", false);
    throw FileReadError(file, std::string("cannot be read: ") + std::strerror(err), err == ENOENT);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0)
    throw FileReadError(file, std::string("cannot be read: ") + std::strerror(errno), false);
  if (S_ISDIR(info.st_mode)) throw FileReadError(file, "is a directory, not a file", false);
  if (!S_ISREG(info.st_mode)) throw FileReadError(file, "is not a regular file", false);
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) throw FileReadError(file, tooLarge(size, maxBytes), false);

  // The file may grow while it is read: never take in more than the limit.
  std::string text;
  text.resize(static_cast<size_t>(size));
  size_t done = 0;
  for (;;) {
    // A full buffer doesn't prove the end was reached. A 10-byte file fills its 10 bytes, the
    // buffer grows to 4106, and the next read returns 0, which ends the loop.
    if (done == text.size()) {
      if (text.size() > maxBytes) throw FileReadError(file, tooLarge(text.size(), maxBytes), false);
      text.resize(text.size() + 4096);
    }
    const ssize_t got = ::read(fd.get(), text.data() + done, text.size() - done);
    if (got < 0) {
      // A signal interrupted the read before any data arrived; done is unchanged, so the same read
      // is repeated.
      if (errno == EINTR) continue;
      throw FileReadError(file, std::string("cannot be read: ") + std::strerror(errno), false);
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  text.resize(done);
  // The last growth may have made room beyond maxBytes, so the bytes really read are checked
  // again.
  if (done > maxBytes) throw FileReadError(file, tooLarge(done, maxBytes), false);
  return text;
}

}  // namespace engine
