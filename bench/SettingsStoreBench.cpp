/*
 * Times integer writes, string writes, integer reads and key lookups on a settings store, each
 * against a database file and against memory. Every benchmark function sets up its own BenchStore
 * and key list before the timed loop, then walks the keys by taking a counter modulo kKeys, so
 * iteration 1000 comes back to key 0. Write runs longer than that overwrite existing keys instead
 * of adding new ones.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {

constexpr int kKeys = 1000;

// A store in a fresh temporary directory, removed afterwards; or a memory store.
class BenchStore {
 public:
  explicit BenchStore(bool onFile) {
    if (!onFile) {
      store_ = std::make_unique<engine::MemoryStore>();
      return;
    }
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable string, and dir_ can
    // take the path only after the call succeeds.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "route62-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    store_ = engine::SqliteStore::open(dir_ / "settings.db");
  }
  ~BenchStore() {
    // The store goes first so that its database file is no longer in use when the directory is
    // deleted; left to member destruction, it would outlive this body. For a memory store dir_
    // stays empty and nothing is removed.
    store_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  engine::SettingsStore& operator*() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::SettingsStore> store_;
};

std::vector<std::string> makeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i)
    keys.push_back("UnlockedLevels" + std::to_string(i));
  return keys;
}

// One setInt per iteration: on the file store each one is its own committed transaction.
void writeInts(benchmark::State& state, bool onFile) {
  BenchStore store(onFile);
  const auto keys = makeKeys();
  int32_t i = 0;
  for (auto _ : state) {
    (*store).setInt(keys[static_cast<size_t>(i % kKeys)], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void writeStrings(benchmark::State& state, bool onFile) {
  BenchStore store(onFile);
  const auto keys = makeKeys();
  const std::string value(64, 'c');
  size_t i = 0;
  for (auto _ : state)
    (*store).setString(keys[i++ % kKeys], value);
  state.SetItemsProcessed(state.iterations());
}

void readInts(benchmark::State& state, bool onFile) {
  BenchStore store(onFile);
  const auto keys = makeKeys();
  // Every key is stored before timing starts, so each timed read finds a value.
  for (int i = 0; i < kKeys; ++i)
    (*store).setInt(keys[static_cast<size_t>(i)], i);
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize((*store).getInt(keys[i++ % kKeys]));
  state.SetItemsProcessed(state.iterations());
}

void hasKeys(benchmark::State& state, bool onFile) {
  BenchStore store(onFile);
  const auto keys = makeKeys();
  // Even indices are stored, so the timed loop alternates: key 0 is present, key 1 absent. As
  // kKeys is even, this holds across the wrap from 999 to 0.
  for (size_t i = 0; i < kKeys; i += 2)
    (*store).setInt(keys[i], 1);  // half are absent
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize((*store).hasKey(keys[i++ % kKeys]));
  state.SetItemsProcessed(state.iterations());
}

// Wall time: a commit waits for the file system, not only the processor.
BENCHMARK_CAPTURE(writeInts, file, true)->UseRealTime();
BENCHMARK_CAPTURE(writeInts, memory, false)->UseRealTime();
BENCHMARK_CAPTURE(writeStrings, file, true)->UseRealTime();
BENCHMARK_CAPTURE(writeStrings, memory, false)->UseRealTime();
BENCHMARK_CAPTURE(readInts, file, true)->UseRealTime();
BENCHMARK_CAPTURE(readInts, memory, false)->UseRealTime();
BENCHMARK_CAPTURE(hasKeys, file, true)->UseRealTime();
BENCHMARK_CAPTURE(hasKeys, memory, false)->UseRealTime();

}  // namespace
