#include "engine/store/StoreFiles.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/store/MoveAside.h"
#include "engine/store/StoreError.h"

namespace engine {
namespace {

constexpr size_t kWalHeaderBytes = 32;
constexpr uint32_t kWalMagic = 0x377f0682;  // the low bit tells the checksum's byte order
constexpr uint32_t kWalVersion = 3007000;

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t littleEndian(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// The header as SQLite checks it before trusting a log: magic, version, page size, checksum.
bool isWalHeader(const std::array<unsigned char, kWalHeaderBytes>& h) {
  const uint32_t magic = bigEndian(h.data());
  if ((magic & ~1u) != kWalMagic || bigEndian(h.data() + 4) != kWalVersion) return false;
  const uint32_t pageSize = bigEndian(h.data() + 8);
  if (pageSize != 1 && (pageSize < 512 || pageSize > 32768 || (pageSize & (pageSize - 1)) != 0))
    return false;  // 1 stands for 65536
  const bool big = (magic & 1u) != 0;
  uint32_t s1 = 0, s2 = 0;
  for (size_t i = 0; i < 24; i += 8) {
    const uint32_t x0 = big ? bigEndian(h.data() + i) : littleEndian(h.data() + i);
    const uint32_t x1 = big ? bigEndian(h.data() + i + 4) : littleEndian(h.data() + i + 4);
    s1 += x0 + s2;
    s2 += x1 + s1;
  }
  return s1 == bigEndian(h.data() + 24) && s2 == bigEndian(h.data() + 28);
}

std::filesystem::path sidecar(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

void checkWal(const std::filesystem::path& file) {
  const std::filesystem::path wal = sidecar(file, "-wal");
  struct stat info {};
  if (::lstat(wal.c_str(), &info) != 0) return;  // none: nothing was left uncopied
  const std::string name = "its write-ahead log " + wal.string();
  if (S_ISDIR(info.st_mode)) throw StoreError::damaged(file, name + " is a directory");
  if (!S_ISREG(info.st_mode)) throw StoreError::damaged(file, name + " is not a regular file");
  if (info.st_size == 0) return;  // made, not yet written: holds no commit
  const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw StoreError::unreadable(file, name + " cannot be read: " + std::strerror(errno));
  std::array<unsigned char, kWalHeaderBytes> header{};
  const ssize_t got = ::pread(fd, header.data(), header.size(), 0);
  ::close(fd);
  if (got != static_cast<ssize_t>(header.size()) || !isWalHeader(header))
    throw StoreError::damaged(file, name +
                                        " does not start with a log header; SQLite would delete "
                                        "it with the commits it holds");
}

}  // namespace

void checkStoreFiles(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    throw StoreError::unreadable(
        file, "its directory " + dir.string() + " cannot be written: " + std::strerror(errno));
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw StoreError::unreadable(file, "it is a directory");
    if (S_ISREG(info.st_mode) && info.st_size == 0)
      throw StoreError::damaged(file, "it is empty (0 bytes)");
  }
  checkWal(file);
}

void createStoreFile(const std::filesystem::path& file, const char* schema) {
  const std::filesystem::path temp = file.string() + ".new-" + std::to_string(::getpid());
  const auto removeTemp = [&temp] {
    ::unlink(temp.c_str());
    for (std::string_view suffix : kSqliteSidecars)
      ::unlink(sidecar(temp, suffix).c_str());
  };
  removeTemp();  // a leftover of this process id, from a run that was killed
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
  // The header written now says WAL, so the store is a log store from its first open.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  const std::string problem = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
  if (rc != SQLITE_OK) {
    removeTemp();
    throw StoreError::unreadable(file, "a new store cannot be made: " + problem);
  }
  // A hard link never replaces a file another process made meanwhile; where the file system has
  // no links, a rename does.
  if (::link(temp.c_str(), file.c_str()) == 0 || errno == EEXIST) {
    removeTemp();
  } else if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    removeTemp();
    throw StoreError::unreadable(
        file, std::string("a new store cannot be put in place: ") + std::strerror(err));
  }
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  if (const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    ::fsync(fd);  // the new name survives a power cut too
    ::close(fd);
  }
}

}  // namespace engine
