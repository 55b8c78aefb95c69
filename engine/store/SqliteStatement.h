#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A prepared statement kept for the life of its connection.
class SqliteStatement {
 public:
  // Throws std::runtime_error with SQLite's message when the text does not compile.
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // One execution. Bound texts are not copied and must outlive it; ending it resets the
  // statement so that no read transaction stays open between calls.
  class Use {
   public:
    explicit Use(SqliteStatement& statement) : stmt_(statement.stmt_) {}
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& bind(int index, std::string_view text);
    Use& bind(int index, int64_t value);
    Use& bind(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or the error code (a failed bind included).
    int step();
    sqlite3_stmt* get() const { return stmt_; }

   private:
    Use& check(int rc);

    sqlite3_stmt* stmt_;
    int bindError_ = 0;
  };

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
