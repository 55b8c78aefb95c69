#pragma once

#include <filesystem>

namespace engine {

// Checks what SQLite would not: that the directory can be written (the log files live there),
// that the file is not empty (a new store never is, see createStoreFile, so an empty one is what
// a power cut left) and that its write-ahead log, when there, is a file starting with a log
// header (SQLite deletes any other, and the commits in it with it). Throws StoreError; only reads.
void checkStoreFiles(const std::filesystem::path& file);

// Makes a new store file holding `schema`, built under a temporary name and moved to `file` in
// one step, so `file` is never seen half made. When another process made `file` meanwhile, that
// one is kept. Throws StoreError.
void createStoreFile(const std::filesystem::path& file, const char* schema);

}  // namespace engine
