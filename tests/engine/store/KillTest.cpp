#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "TestFiles.h"
#include "engine/store/SqliteStore.h"

using engine::SqliteStore;

namespace {

using Value = std::variant<int32_t, float, std::string>;
using Contents = std::map<std::string, Value>;

// The n-th write of the writer child. Keys repeat, so values are overwritten, change type and are
// deleted; strings grow past a page now and then so writes span several pages.
struct Write {
  std::string key;
  std::optional<Value> value;  // none: delete the key

  explicit Write(int64_t n) : key("key" + std::to_string(n % 37)) {
    switch (n % 7) {
      case 0:
        break;
      case 1:
      case 2:
        value = static_cast<int32_t>(n * 7919 - 1000000);
        break;
      case 3:
      case 4:
        value = static_cast<float>(n) + 0.25f;
        break;
      default:
        value = std::string(n % 5 == 0 ? 5000 : 10, 'a' + static_cast<char>(n % 26)) +
                std::to_string(n);
    }
  }
  void applyTo(engine::SettingsStore& store) const {
    if (!value) return store.deleteKey(key);
    std::visit([&](const auto& v) { set(store, v); }, *value);
  }
  void applyTo(Contents& contents) const {
    if (value)
      contents[key] = *value;
    else
      contents.erase(key);
  }
  std::string line() const {
    if (!value) return key + "=(deleted)";
    return key + "=" + std::visit([](const auto& v) { return text(v); }, *value);
  }

 private:
  void set(engine::SettingsStore& s, int32_t v) const { s.setInt(key, v); }
  void set(engine::SettingsStore& s, float v) const { s.setFloat(key, v); }
  void set(engine::SettingsStore& s, const std::string& v) const { s.setString(key, v); }
  static std::string text(int32_t v) { return std::to_string(v); }
  static std::string text(float v) { return std::to_string(v); }
  static std::string text(const std::string& v) { return v; }
};

// The child's whole life: write from `first` on and confirm each write on `out` once it returned.
// It touches nothing of the test framework and ends only by the parent's SIGKILL.
[[noreturn]] void runWriter(const std::filesystem::path& file, int64_t first, int out) {
  try {
    auto store = SqliteStore::open(file);
    for (int64_t n = first;; ++n) {
      const Write write(n);
      write.applyTo(*store);
      const std::string line = write.line() + "\n";
      if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
}

// Everything the child confirmed before it was killed `delay` after its start.
std::string runAndKill(const std::filesystem::path& file, int64_t first,
                       std::chrono::microseconds delay, int& status) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    runWriter(file, first, fds[1]);
  }
  close(fds[1]);

  std::string received;
  char buffer[65536];
  const auto deadline = std::chrono::steady_clock::now() + delay;
  // Keep the pipe drained so the child never blocks on a full pipe.
  for (auto now = std::chrono::steady_clock::now(); now < deadline;
       now = std::chrono::steady_clock::now()) {
    pollfd pfd{fds[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;  // the child is gone early
    received.append(buffer, static_cast<size_t>(n));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  return received;
}

std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    result = sqlite3_step(stmt) == SQLITE_ROW
                 ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                 : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

// Whether the store holds exactly `contents`, each value with its type.
bool holds(const engine::SettingsStore& store, const Contents& contents) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : contents) {
    keys.push_back(key);
    const bool same = std::visit(
        [&, k = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) return store.getInt(k, v ^ 1) == v;
          if constexpr (std::is_same_v<T, float>) return store.getFloat(k, v + 1) == v;
          if constexpr (std::is_same_v<T, std::string>) return store.getString(k, v + "?") == v;
        },
        value);
    if (!same) return false;
  }
  return store.keys() == keys;
}

TEST(SqliteStoreKill, EveryConfirmedWriteSurvivesSigkill) {
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  constexpr unsigned kSeed = 62;
  constexpr int kRounds = 30;
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> delayMicros(0, 25000);
  SCOPED_TRACE("seed " + std::to_string(kSeed));

  Contents contents;  // what the file must hold
  int64_t next = 0;
  int64_t confirmedTotal = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int status = 0;
    const std::string received =
        runAndKill(file, next, std::chrono::microseconds(delayMicros(random)), status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, status " << status;

    // A write counts once its newline arrived; a line cut short by the kill is ignored.
    int64_t confirmed = 0;
    for (size_t begin = 0, end; (end = received.find('\n', begin)) != std::string::npos;
         begin = end + 1, ++confirmed) {
      const Write write(next + confirmed);
      ASSERT_EQ(received.substr(begin, end - begin), write.line());
      write.applyTo(contents);
    }
    confirmedTotal += confirmed;

    if (std::filesystem::exists(file)) {  // else the child was killed before creating it
      ASSERT_EQ(integrityCheck(file), "ok");
    }
    auto store = SqliteStore::open(file);  // throws when the file is damaged
    // The write in flight at the kill may or may not have committed; nothing else may differ.
    Contents withInFlight = contents;
    Write(next + confirmed).applyTo(withInFlight);
    if (!holds(*store, contents)) {
      ASSERT_TRUE(holds(*store, withInFlight)) << "the store lost or invented a write";
      contents = withInFlight;
    }
    next += confirmed + 1;
  }
  EXPECT_GT(confirmedTotal, kRounds) << "the writer hardly got to write before the kills";
}

}  // namespace
