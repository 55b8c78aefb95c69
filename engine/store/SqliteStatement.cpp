/*
 * Wraps a prepared statement that is compiled once and run many times, one Use per run. Binds
 * chain and put off their errors until step, so callers check one result.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace engine {

// The persistent flag tells SQLite that the statement will be kept for long and reused.
SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt_, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

SqliteStatement::Use::~Use() {
  sqlite3_reset(stmt_);
  // Resetting keeps the bindings, and these point at the caller's texts, which may be gone by the
  // next run.
  sqlite3_clear_bindings(stmt_);
}

SqliteStatement::Use& SqliteStatement::Use::check(int rc) {
  // The first failure is kept, as later binds could hide its cause.
  if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
  return *this;
}

SqliteStatement::Use& SqliteStatement::Use::bind(int index, std::string_view text) {
  // A null pointer would bind NULL instead of an empty text.
  const char* data = text.data() != nullptr ? text.data() : "";
  return check(sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

SqliteStatement::Use& SqliteStatement::Use::bind(int index, int64_t value) {
  return check(sqlite3_bind_int64(stmt_, index, value));
}

SqliteStatement::Use& SqliteStatement::Use::bind(int index, double value) {
  return check(sqlite3_bind_double(stmt_, index, value));
}

int SqliteStatement::Use::step() {
  // After a failed bind the statement is not run at all, so no row is written with a missing
  // value.
  return bindError_ != 0 ? bindError_ : sqlite3_step(stmt_);
}

}  // namespace engine
