/*
 * Keeps typed settings in a single SQLite table, strict while opening and forgiving afterwards.
 * Opening goes from open through openChecked to connect, which checks the content before changing
 * anything; trouble there is thrown as StoreError, and a damaged file can be moved aside for an
 * empty one. Later reads and writes run on statements prepared once, and a failure is logged and
 * answered with the fallback or an unchanged value. The exceptions are misfits and setAside, which
 * find and rename values of the wrong type and throw on failure.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/ShortText.h"
#include "engine/store/MoveAside.h"
#include "engine/store/StoreFiles.h"

namespace engine {
namespace {

// Stored in the type column; part of the file format.
constexpr int kIntType = 0;
// These numbers must agree with the CHECK list in the table; renumbering them would make rows
// already saved read as another type.
constexpr int kFloatType = 1;
constexpr int kStringType = 2;

// Also the schema check: SQLite keeps this text as written, so an existing file must hold
// exactly this one table.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value) WITHOUT ROWID";

// Long enough to ride out another instance's write, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 250;

std::string describe(sqlite3* db, int rc) {
  // SQLite leaves the handle null when it cannot allocate one, so the text has to come from the
  // code alone.
  if (db == nullptr) return sqlite3_errstr(rc);
  std::string text = sqlite3_errmsg(db);
  // The operating system's reason ("Permission denied") says more than SQLite's own text.
  const int primary = rc & 0xff;
  if (const int err = sqlite3_system_errno(db);
      err != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR))
    text += " (" + std::string(std::strerror(err)) + ")";
  return text;
}

// The kind chosen here decides what open may do next: a damaged file can be replaced, an
// unreadable one is left alone because its content may be intact.
[[noreturn]] void fail(sqlite3* db, const std::filesystem::path& file, int rc) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff
  // is 10, SQLITE_IOERR.
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
    throw StoreError::damaged(file, describe(db, rc));
  throw StoreError::unreadable(file, describe(db, rc));
}

// The first column of every row of `sql`, NULL read as empty.
std::vector<std::string> firstColumn(sqlite3* db, const std::filesystem::path& file,
                                     std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  // Owned before the result is checked, so that the throws below still finalise it; finalising
  // null does nothing.
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
  if (rc != SQLITE_OK) fail(db, file, rc);
  std::vector<std::string> rows;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    rows.emplace_back(text != nullptr ? text : "");
  }
  // The loop also ends on an error halfway through, and a partial list must not pass for a whole
  // one.
  if (rc != SQLITE_DONE) fail(db, file, rc);
  return rows;
}

// Throws StoreError unless the file passes SQLite's check and holds this store's table (or no
// table at all, when it is new). Returns whether it is new. Only reads.
bool checkFile(sqlite3* db, const std::filesystem::path& file) {
  // A sound database gives exactly one row, "ok"; otherwise the rows describe problems, and the
  // first is quoted.
  const std::vector<std::string> problems = firstColumn(db, file, "PRAGMA quick_check");
  if (problems != std::vector<std::string>{"ok"})
    throw StoreError::damaged(file, "its integrity check reports \"" +
                                        (problems.empty() ? "nothing" : problems.front()) + "\"");
  // A table's TEXT primary key would normally add an index row with NULL sql. WITHOUT ROWID tables
  // have no such row, so one entry is all a good file shows.
  const std::vector<std::string> schema = firstColumn(db, file, "SELECT sql FROM sqlite_schema");
  if (schema.empty()) return true;
  if (schema != std::vector<std::string>{kCreateTable})
    throw StoreError::damaged(file, "it does not hold the settings table this program writes");
  return false;
}

void exec(sqlite3* db, const std::filesystem::path& file, std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a string_view does not promise.
  if (int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
      rc != SQLITE_OK)
    fail(db, file, rc);
}

std::string typeName(SettingsStore::Type type) {
  switch (type) {
    case SettingsStore::Type::Int:
      return "a whole number";
    case SettingsStore::Type::Float:
      return "a number";
    case SettingsStore::Type::String:
      return "a text";
  }
  // Reached when the value is none of the enumerators.
  return "a value";
}

// What a row holds, as a person reads it, and whether a typed read of `type` would return it.
std::pair<std::string, bool> heldValue(sqlite3_stmt* row, int column, int storedType,
                                       SettingsStore::Type type) {
  constexpr size_t kShownBytes = 40;
  switch (sqlite3_column_type(row, column)) {
    // Both the stored type number and SQLite's own type of the value must agree with the type
    // asked for. An integer 5 in a row marked as float is a misfit for Float, since getFloat would
    // return its fallback.
    case SQLITE_INTEGER: {
      const int64_t v = sqlite3_column_int64(row, column);
      const bool fits =
          v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
      return {fits ? "a whole number (" + std::to_string(v) + ")"
                   : "a whole number too large for 32 bits (" + std::to_string(v) + ")",
              fits && storedType == kIntType && type == SettingsStore::Type::Int};
    }
    // The value column has no declared type, so SQLite does not convert what is bound: 2.0 stays a
    // real and does not turn into an integer.
    case SQLITE_FLOAT:
      return {"a number (" + std::to_string(sqlite3_column_double(row, column)) + ")",
              storedType == kFloatType && type == SettingsStore::Type::Float};
    case SQLITE_NULL:  // a NaN
      return {"nothing (NULL)", storedType == kFloatType && type == SettingsStore::Type::Float};
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      const std::string_view view(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
      return {"a text (\"" + shortened(view, kShownBytes) + "\")",
              storedType == kStringType && type == SettingsStore::Type::String};
    }
    default:
      return {"binary data (" + std::to_string(sqlite3_column_bytes(row, column)) + " bytes)",
              false};
  }
}

}  // namespace

void SqliteStore::Closer::operator()(sqlite3* db) const {
  // Closing a null handle does nothing; with statements still open, close_v2 puts off the real
  // close until they are finalised.
  sqlite3_close_v2(db);
}

SqliteStore::Connection SqliteStore::connect(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // From here on each throw closes the handle, which lets open rename the file afterwards.
  Connection db(raw);  // a failed open still hands out a handle to close
  if (rc != SQLITE_OK) fail(db.get(), file, rc);
  // SQLite falls back to reading only when the file is write-protected; no progress would last.
  if (sqlite3_db_readonly(db.get(), "main") == 1)
    throw StoreError::unreadable(file, "it is write-protected");
  // Set before the check, since its reads can already meet another instance's lock.
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // Closing normally copies the WAL into the database file; a damaged file must stay as it is.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const bool fresh = checkFile(db.get(), file);
  // The file has passed, so closing may again copy the WAL back.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // NORMAL is enough with WAL: a commit survives the process being killed, though not a power cut.
  exec(db.get(), file, "PRAGMA journal_mode = WAL");
  // Unlike the WAL mode, this setting is not saved in the file and has to be made on each
  // connection.
  exec(db.get(), file, "PRAGMA synchronous = NORMAL");
  if (fresh) exec(db.get(), file, kCreateTable);
  return db;
}

// Members are built in the order they are declared: file_ before connect uses it, and db_ before
// the statements. They go in reverse, so the statements are finalised before the connection
// closes.
SqliteStore::SqliteStore(std::filesystem::path file)
    : file_(std::move(file)),
      db_(connect(file_)),
      get_(db_.get(), "SELECT type, value FROM settings WHERE key = ?1"),
      has_(db_.get(), "SELECT 1 FROM settings WHERE key = ?1"),
      keys_(db_.get(), "SELECT key FROM settings ORDER BY key"),
      set_(db_.get(), "REPLACE INTO settings(key, type, value) VALUES (?1, ?2, ?3)"),
      delete_(db_.get(), "DELETE FROM settings WHERE key = ?1"),
      deleteAll_(db_.get(), "DELETE FROM settings") {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
  return open(file, OpenOptions{});
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file,
                                               const OpenOptions& options) {
  // A bare file name has no parent, and there is no directory to create.
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw StoreError::unreadable(file, "its directory cannot be created: " + ec.message());
  }
  try {
    return openChecked(file);
  } catch (const StoreError& e) {
    // Unreadable files are passed on even when starting anew is allowed: a lock or a missing
    // permission says nothing about the data.
    if (e.kind() != StoreError::Kind::Damaged || !options.startAnewIfDamaged) throw;
  }
  std::filesystem::path aside;
  try {
    // The failed attempt has closed its connection by now, so nothing here still holds the file
    // under its old name.
    aside = moveAside(file, std::chrono::system_clock::now());
  } catch (const std::filesystem::filesystem_error& e) {
    throw StoreError::damaged(file, "moving it aside failed: " + e.code().message());
  }
  // Outside the try, so a second failure reaches the caller and cannot start another round of
  // moving aside.
  auto store = openChecked(file);
  store->movedAside_ = std::move(aside);
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::openChecked(const std::filesystem::path& file) {
  checkStoreFiles(file);
  std::error_code ec;
  // A link counts as existing even when its target is missing, and then goes straight to the open.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
    createStoreFile(file, kCreateTable);
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<SqliteStore>(new SqliteStore(file));
}

std::vector<SqliteStore::Misfit> SqliteStore::misfits(
    const std::function<std::optional<Type>(const std::string&)>& expected) const {
  // A statement of its own, so `expected` can call the store's typed reads without resetting this
  // scan.
  SqliteStatement all(db_.get(), "SELECT key, type, value FROM settings ORDER BY key");
  SqliteStatement::Use use(all);
  std::vector<Misfit> out;
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    // Copied at once, because SQLite's pointer is good only until the next step.
    std::string key(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
    const std::optional<Type> type = expected(key);
    if (!type) continue;
    // For a row of type 0 holding 5 where Float is expected, the problem reads "holds a whole
    // number (5), not a number".
    const auto [held, fits] = heldValue(use.get(), 2, sqlite3_column_int(use.get(), 1), *type);
    if (!fits) out.push_back({std::move(key), "holds " + held + ", not " + typeName(*type)});
  }
  // Throws where keys() would log, so an incomplete scan is not taken for a clean bill.
  if (rc != SQLITE_DONE) fail(db_.get(), file_, rc);
  return out;
}

std::string SqliteStore::setAside(const std::string& key,
                                  std::chrono::system_clock::time_point now) {
  const std::string base = key + ".damaged-" + utcStamp(now);
  std::string target = base;
  // hasKey also answers false when its lookup fails. The primary key covers that case: an UPDATE
  // onto a taken name fails and throws, and overwrites nothing.
  for (int n = 2; hasKey(target); ++n)
    target = base + "-" + std::to_string(n);
  SqliteStatement rename(db_.get(), "UPDATE settings SET key = ?2 WHERE key = ?1");
  SqliteStatement::Use use(rename);
  use.bind(1, key).bind(2, target);
  // An absent key matches no row, which still counts as done.
  if (const int rc = use.step(); rc != SQLITE_DONE) fail(db_.get(), file_, rc);
  return target;
}

void SqliteStore::report(const std::string& what, int rc) const {
  const std::string line =
      "settings store " + file_.string() + ": " + what + " failed: " + sqlite3_errstr(rc);
  // The store also works with no engine running, and then its errors go to stderr.
  if (Engine* engine = Engine::currentOrNull())
    engine->log().error(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

bool SqliteStore::finish(SqliteStatement::Use& use, const std::string& what) const {
  int rc = SQLITE_ROW;
  // Rows are skipped, as a statement has finished its work only at SQLITE_DONE.
  while (rc == SQLITE_ROW)
    rc = use.step();
  if (rc == SQLITE_DONE) return true;
  report(what, rc);
  return false;
}

template <class T, class Extract>
T SqliteStore::read(const std::string& key, int type, T fallback, Extract extract) const {
  // Lives until the function returns, so the row stays valid while `extract` copies the value out.
  SqliteStatement::Use use(get_);
  use.bind(1, key);
  const int rc = use.step();
  if (rc == SQLITE_ROW) {
    // A row of another type falls through to the fallback without a log line; only SQLite errors
    // are reported.
    if (sqlite3_column_int(use.get(), 0) == type) return extract(use.get());
  } else if (rc != SQLITE_DONE) {
    report("reading \"" + key + "\"", rc);
  }
  return fallback;
}

template <class Value>
void SqliteStore::write(const std::string& key, int type, const Value& value) {
  SqliteStatement::Use use(set_);
  // The int64_t matters: a plain int would be ambiguous between the int64_t and double overloads.
  // The texts are not copied, but `key` and `value` outlive the use.
  use.bind(1, key).bind(2, int64_t{type}).bind(3, value);
  // The result is dropped on purpose: finish has logged the failure, and the old row still stands.
  finish(use, "writing \"" + key + "\"");
}

// Goes by the type column alone, so a row marked Int that holds a text is still Int here, while
// getInt gives its fallback.
std::optional<SettingsStore::Type> SqliteStore::typeOf(const std::string& key) const {
  SqliteStatement::Use use(get_);
  use.bind(1, key);
  const int rc = use.step();
  if (rc == SQLITE_ROW) {
    switch (sqlite3_column_int(use.get(), 0)) {
      case kIntType:
        return Type::Int;
      case kFloatType:
        return Type::Float;
      case kStringType:
        return Type::String;
      default:
        return std::nullopt;
    }
  }
  if (rc != SQLITE_DONE) report("reading \"" + key + "\"", rc);
  return std::nullopt;
}

int32_t SqliteStore::getInt(const std::string& key, int32_t fallback) const {
  return read(key, kIntType, fallback, [fallback](sqlite3_stmt* row) {
    // The table's CHECK covers the type column but not the value, so a row changed by another tool
    // may hold anything.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return fallback;
    return static_cast<int32_t>(sqlite3_column_int64(row, 1));
  });
}

float SqliteStore::getFloat(const std::string& key, float fallback) const {
  return read(key, kFloatType, fallback, [fallback](sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_FLOAT:
        // setFloat widened a float to double, which is exact, so narrowing it again gives back the
        // same float.
        return static_cast<float>(sqlite3_column_double(row, 1));
      case SQLITE_NULL:  // SQLite stores a NaN as NULL
        return std::numeric_limits<float>::quiet_NaN();
      default:
        return fallback;
    }
  });
}

std::string SqliteStore::getString(const std::string& key, const std::string& fallback) const {
  // Capturing by reference is enough, as read calls this before it returns.
  return read(key, kStringType, fallback, [&fallback](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return fallback;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    // The byte count, not a terminator, sets the length, so a text with a zero byte inside comes
    // back whole.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1)));
  });
}

void SqliteStore::setInt(const std::string& key, int32_t value) {
  write(key, kIntType, int64_t{value});
}

void SqliteStore::setFloat(const std::string& key, float value) {
  write(key, kFloatType, double{value});
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
  write(key, kStringType, std::string_view(value));
}

// True for a row of any type, even one that a typed read would answer with the fallback. A failed
// lookup is logged and reads as absent.
bool SqliteStore::hasKey(const std::string& key) const {
  SqliteStatement::Use use(has_);
  use.bind(1, key);
  const int rc = use.step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) report("looking up \"" + key + "\"", rc);
  return rc == SQLITE_ROW;
}

void SqliteStore::deleteKey(const std::string& key) {
  SqliteStatement::Use use(delete_);
  use.bind(1, key);
  // Deleting an absent key ends in SQLITE_DONE too and logs nothing.
  finish(use, "deleting \"" + key + "\"");
}

void SqliteStore::deleteAll() {
  SqliteStatement::Use use(deleteAll_);
  // One statement is one transaction, so a failure leaves all the keys in place.
  finish(use, "deleting every key");
}

std::vector<std::string> SqliteStore::keys() const {
  SqliteStatement::Use use(keys_);
  std::vector<std::string> out;
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 0));
    out.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
  }
  // The keys gathered before the error are still returned, so after a failure the list may be
  // short.
  if (rc != SQLITE_DONE) report("listing the keys", rc);
  return out;
}

}  // namespace engine
