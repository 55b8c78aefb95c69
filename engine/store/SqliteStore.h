#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreError.h"

struct sqlite3;

namespace engine {

// The settings store in an SQLite file: one row per key with its type, WAL journal, every write
// its own transaction. A failed write (disk full, medium gone read-only) is logged and leaves the
// stored value as it was; it never throws into the game.
class SqliteStore final : public SettingsStore {
 public:
  struct OpenOptions {
    // Move a damaged file aside (see movedAside()) and start with an empty store.
    bool startAnewIfDamaged = false;
  };

  // Opens `file`, creating it and its directory when absent. Throws StoreError when the file
  // cannot be opened for reading and writing, or is damaged and startAnewIfDamaged is off.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                           const OpenOptions& options);
  ~SqliteStore() override;

  const std::filesystem::path& file() const { return file_; }

  // A stored value that a typed read would take for the default: which key, what it holds.
  struct Misfit {
    std::string key;
    std::string problem;  // "holds a text (\"lots\"), not a whole number"
  };
  // The keys whose value does not fit the type `expected` gives them (keys it gives none for
  // are not checked), in key order.
  std::vector<Misfit> misfits(
      const std::function<std::optional<Type>(const std::string&)>& expected) const;
  // Renames `key` to "<key>.damaged-<YYYYMMDD-HHMMSS>" (UTC, "-2", ... when taken) with its value
  // as it is, so the key reads as absent; returns the new key. Throws StoreError on failure.
  std::string setAside(const std::string& key, std::chrono::system_clock::time_point now);
  // Where the damaged file was moved to, when this store was started anew.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
  float getFloat(const std::string& key, float fallback = 0) const override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setInt(const std::string& key, int32_t value) override;
  void setFloat(const std::string& key, float value) override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  std::optional<Type> typeOf(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<std::string> keys() const override;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;

  explicit SqliteStore(std::filesystem::path file);
  // Checks the files around the store, makes a new one when there is none, then opens it.
  static std::unique_ptr<SqliteStore> openChecked(const std::filesystem::path& file);
  static Connection connect(const std::filesystem::path& file);

  template <class T, class Extract>
  T read(const std::string& key, int type, T fallback, Extract extract) const;
  template <class Value>
  void write(const std::string& key, int type, const Value& value);
  // Steps `use` to its end; a failure is reported as `what` failing.
  bool finish(SqliteStatement::Use& use, const std::string& what) const;
  void report(const std::string& what, int rc) const;

  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAside_;
  Connection db_;
  // Reads reuse these too, so they are not part of the store's observable state.
  mutable SqliteStatement get_;
  mutable SqliteStatement has_;
  mutable SqliteStatement keys_;
  SqliteStatement set_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
};

}  // namespace engine
